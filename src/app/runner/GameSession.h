#pragma once
// One run of the game from the command line: the world, its first scene and
// an optional script. The headless loop and the windowed loop both drive it.
#include <iosfwd>
#include <memory>
#include <string>

#include "app/runner/CommandLine.h"
#include "app/runner/ScriptRunner.h"

namespace engine {
class World;
}

namespace app {

class GameSession {
public:
    GameSession(std::ostream& out, std::ostream& err);
    ~GameSession();

    // Builds the world and loads the first scene. Returns the exit code to
    // use when it fails (2: bad arguments or script, 3: bad scene), 0 when ready.
    // `windowed`: the window's size is the device resolution the first scene sees.
    int Start(const CommandLine& options, bool windowed = false);
    // Runs the script steps that are due; false ends the run with Failure().
    bool BeforeFrame();
    // Headless: steps frames until `seconds` of real time have passed.
    int RunHeadless(float seconds);
    // The exit code after the loop ended.
    int Finish();

    engine::World& World() { return *world; }
    int Failure() const { return failure; }

private:
    // False (and the run failed with 3) once content the scenes named is broken.
    bool ContentSound();

    std::ostream& out;
    std::ostream& err;
    std::unique_ptr<engine::World> world;
    ScriptRunner script;
    bool hasScript = false;
    int failure = 0;
};

}  // namespace app
