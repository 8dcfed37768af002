#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

void MirrorFolder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec))
        fs::create_symlink(entry.path(), to / entry.path().filename(), ec);
}

}  // namespace

const fs::path& ScratchDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("city-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(ScratchDir(), ec);
        });
        return d;
    }();
    return dir;
}

const fs::path& ContentDir() {
    static const fs::path dir = [] {
        const fs::path game(CITY_CONTENT_DIR);
        fs::path d = ScratchDir() / "content";
        for (const char* folder : {"templates", "animators", "scenes", "animations"})
            if (fs::is_directory(game / folder)) MirrorFolder(game / folder, d / folder);
        std::error_code ec;
        for (const char* item : {"settings.json", "build.json", "sounds", "timelines"})
            if (fs::exists(game / item)) fs::create_symlink(game / item, d / item, ec);
        return d;
    }();
    return dir;
}

void WriteContentFile(const std::string& relative, const uint8_t* data, size_t size) {
    fs::path file = ContentDir() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::unique_ptr<engine::World> MakeWorld() {
    engine::WorldOptions options;
    options.contentDir = ContentDir();
    options.persistPrefs = false;
    return std::make_unique<engine::World>(options);
}

nlohmann::json ParseJson(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    return nlohmann::json::parse(text, text + size, nullptr, false, true);
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
