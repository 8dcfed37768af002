/*
 * Loads sound clips from JSON declarations and WAV bytes, and checks both the samples produced and
 * the messages for input that is refused. The fixture gives each test a temporary sound folder; a
 * test may write files there, passes a JSON list to Load, and gets the collected errors back while
 * the good clips stay in the shared library. WAV bytes are built in memory, so one header field
 * can be spoiled at a time and given straight to the decoder. The last test loads the game's real
 * content instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavDecoder.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A 16-bit PCM WAV file in memory; the header fields can be spoiled per case.
std::vector<uint8_t> Wav(int channels, int rate, const std::vector<int16_t>& frames, int bits = 16, int format = 1) {
    std::vector<uint8_t> out;
    // WAV numbers are stored low byte first whatever the host's byte order, so they are written
    // out byte by byte.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Two bytes per sample, whatever the bits argument says: a case that claims 8 bits changes the
    // header but not the data. The vector holds single samples, so a stereo frame takes two
    // entries.
    uint32_t dataBytes = static_cast<uint32_t>(frames.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(static_cast<uint32_t>(format));
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    // Bytes per sample frame: 4 for 16-bit stereo.
    u16(static_cast<uint32_t>(channels * bits / 8));
    u16(static_cast<uint32_t>(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (int16_t s : frames) u16(static_cast<uint16_t>(s));
    return out;
}

class AudioClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        // The process id keeps test processes that run at the same time out of each other's
        // folders, which matters because TearDown deletes the whole folder.
        dir = std::filesystem::temp_directory_path() / ("city-sounds-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Problems in clip entries come back as text, in a list that is empty on success. The path
    // given to the context is a label that appears in front of the messages; no such file is read
    // here.
    std::vector<std::string> Load(const char* clips) {
        LoadContext ctx(*world, "sounds/sounds.json");
        library.Load(nlohmann::json::parse(clips), dir, ctx);
        return ctx.Errors();
    }
    void Write(const char* name, const std::vector<uint8_t>& bytes) {
        // Binary mode, or some platforms would change bytes that look like line ends.
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Uses absolute values, so a clip whose largest swing is negative is measured correctly too.
    static float Peak(const AudioClip& clip) {
        float p = 0;
        for (float s : clip.samples()) p = std::max(p, std::fabs(s));
        return p;
    }

    std::unique_ptr<World> world;
    std::filesystem::path dir;
    AudioClipLibrary library;
};

TEST_F(AudioClipLibraryTest, SynthesisedClipsHaveTheirLengthAndPeak) {
    // Covers a plain tone, a clip made of parts, a sweep and seeded noise. The parts of Ring last
    // 0.4 s and 0.2 s and are repeated three times, giving 1.8 s.
    auto errors = Load(R"([
        {"name": "Beep", "kind": "tone", "frequency": 1000, "duration": 0.5, "volume": 0.6},
        {"name": "Ring", "parts": [{"kind": "tone", "frequencies": [440, 480], "duration": 0.4},
                                   {"kind": "silence", "duration": 0.2}], "repeat": 3},
        {"name": "Whoosh", "kind": "sweep", "from": 200, "to": 2000, "duration": 0.3, "waveform": "saw"},
        {"name": "Boom", "kind": "noise", "duration": 1, "cutoff": 400, "seed": 7, "release": 0.8}
    ])");
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_NEAR(library.Find("Beep")->length(), 0.5f, 1e-4f);
    EXPECT_NEAR(Peak(*library.Find("Beep")), 0.6f, 0.01f);
    EXPECT_NEAR(library.Find("Ring")->length(), 1.8f, 1e-3f);
    EXPECT_GT(Peak(*library.Find("Whoosh")), 0.45f);
    EXPECT_GT(Peak(*library.Find("Boom")), 0.05f);

    // A second library starts with no state from the first, so equal samples must come from the
    // seed in the declaration. The comparison is exact, with no tolerance.
    AudioClipLibrary again;
    LoadContext ctx(*world, "sounds/sounds.json");
    again.Load(nlohmann::json::parse(
                   R"([{"name": "Boom", "kind": "noise", "duration": 1, "cutoff": 400, "seed": 7, "release": 0.8}])"),
               dir, ctx);
    EXPECT_EQ(again.Find("Boom")->samples(), library.Find("Boom")->samples()) << "the same noise every run";
}

TEST_F(AudioClipLibraryTest, BrokenEntriesAreNamedAndTheRestStillLoads) {
    LogCapture log;
    // Each bad entry breaks a different rule. The good one sits among them at index 7, so loading
    // has to carry on past errors on both sides of it.
    auto errors = Load(R"([
        {"name": "A", "kind": "buzz", "duration": 1},
        {"name": "B", "kind": "tone", "duration": 1},
        {"name": "C", "kind": "tone", "frequency": 440},
        {"name": "D", "kind": "tone", "frequency": 440, "duration": 1, "volume": 3},
        {"name": "E", "kind": "tone", "frequency": 440, "duration": 1, "pitch": 2},
        {"name": "F", "file": "../../etc/passwd"},
        {"name": "G", "file": "missing.wav"},
        {"name": "Good", "kind": "tone", "frequency": 440, "duration": 0.1},
        {"name": "Good", "kind": "tone", "frequency": 220, "duration": 0.1},
        {"kind": "tone"}
    ])");
    // The number in brackets is the entry's place in the list, which also identifies an entry that
    // has no name.
    const char* expected[] = {
        "clips[0].kind: 'buzz' is not tone, noise, sweep or silence",
        "clips[1]: a tone needs \"frequency\" or \"frequencies\"",
        "clips[2]: \"duration\" is required",
        "clips[3].volume: must be a number from 0",
        "clips[4].pitch: unknown key",
        "clips[5].file: must name a file inside the sounds folder",
        "clips[6].file: missing.wav: cannot open",
        "clips[8]: the clip 'Good' is declared twice",
        "clips[9]: a clip is an object with a \"name\"",
    };
    std::string all;
    // Joined into one text so that the checks depend neither on the order of the errors nor on
    // what surrounds each phrase.
    for (const auto& e : errors) all += e + "\n";
    for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << e << "\n" << all;
    EXPECT_NE(all.find("sounds/sounds.json: "), std::string::npos);
    // A duplicate is reported without removing the clip that was declared first.
    EXPECT_EQ(library.Names(), std::vector<std::string>{"Good"});
}

TEST_F(AudioClipLibraryTest, WavFilesAreDecodedToMonoAtTheClipRate) {
    // A constant level makes the result easy to predict: 16384 of 32768 is 0.5, and averaged with
    // a silent right channel that is 0.25. Being constant, it also survives the change of sample
    // rate.
    std::vector<int16_t> stereo;
    for (int i = 0; i < 22050; ++i) {  // 1 s at 22050 Hz: left 16384, right 0
        stereo.push_back(16384);
        stereo.push_back(0);
    }
    Write("step.wav", Wav(2, 22050, stereo));
    auto errors = Load(R"([{"name": "Step", "file": "step.wav"}])");
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto clip = library.Find("Step");
    // The length in seconds must stay the same although the file's rate differs from the one clips
    // are kept at.
    EXPECT_NEAR(clip->length(), 1.0f, 1e-3f);
    EXPECT_NEAR(clip->samples()[1000], 0.25f, 1e-4f) << "the two channels averaged";
}

TEST_F(AudioClipLibraryTest, MalformedWavFilesAreRefusedWithTheReason) {
    std::vector<int16_t> one(100, 0);
    auto truncated = Wav(1, 44100, one);
    // The header still promises 200 bytes of samples, but 150 are left.
    truncated.resize(truncated.size() - 50);
    // Three samples on two channels make one whole frame and half of another.
    auto oddFrame = Wav(2, 44100, std::vector<int16_t>(3, 0));
    struct Case {
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    // Apart from the first, the inputs start as well-formed files with one thing wrong, so the
    // message must name that very fault.
    const Case cases[] = {
        {{'n', 'o', 'p', 'e'}, "not a RIFF/WAVE file"},
        {Wav(1, 44100, one, 8), "only 16-bit PCM is supported (this file is 8-bit)"},
        {Wav(1, 44100, one, 16, 3), "only uncompressed PCM is supported"},
        {Wav(3, 44100, one), "only mono or stereo is supported (3 channels)"},
        {Wav(1, 0, one), "unusable sample rate 0"},
        {truncated, "the 'data' chunk runs past the end of the file"},
        {oddFrame, "the data chunk ends inside a sample frame"},
        {Wav(1, 44100, {}), "the file has no samples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        WavDecodeResult result = WavDecoder::Decode(c.bytes);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

TEST_F(AudioClipLibraryTest, TheGamesSoundsAndMixersLoadCleanly) {
    // Drops the fixture's world before capturing starts, so that the log holds what loading the
    // game's content wrote.
    world.reset();
    LogCapture log;
    auto game = testing_support::MakeWorld(testing_support::GameContentDir());
    AudioSystem& audio = game->System<AudioSystem>();
    // Any error logged while the game world is built fails the test, not just those about sounds.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_GT(audio.Clips().size(), 20u);
    for (const char* clip : {"PhoneRing", "Explosion", "Footstep1", "Pickup", "CarSong1"})
        EXPECT_NE(audio.Clips().Find(clip), nullptr) << clip;
    AudioMixer* mixer = audio.FindMixer("Main");
    ASSERT_NE(mixer, nullptr);
    // A place for the result; the test asks whether the parameters exist, not what they are set
    // to.
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("MusicVol", db));
    EXPECT_TRUE(mixer->GetFloat("SFXVol", db));
}

}  // namespace
