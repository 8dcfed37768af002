// The `city` executable: windowed when a display is there, headless otherwise
// or with --headless. See the README for the command line and script format.
#include <cstdlib>
#include <iostream>

#include "app/runner/CommandLine.h"
#include "app/runner/GameSession.h"
#include "platform/engine/Application.h"
#include "platform/engine/TypeRegistry.h"
#include "registration/GameRegistry.h"

#ifdef CITY_HAS_RENDER
#include "platform/render/WindowedApp.h"
#endif

namespace {
// A variable that is set but empty counts as absent; either X11 or Wayland is enough.
bool DisplayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
}  // namespace

int main(int argc, char** argv) {
    app::CommandLine options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::cerr << "city: " << error << "\n" << app::CommandLine::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::CommandLine::Usage();
        return 0;
    }
    // Must come before session.Start, which loads the first scene and so needs the component
    // types.
    game::RegisterAllComponents(engine::TypeRegistry::Global());

    bool windowed = false;
#ifdef CITY_HAS_RENDER
    windowed = !options.headless && DisplayPresent();
#endif
    app::GameSession session(std::cout, std::cerr);
    // A non-zero code becomes the exit status: 2 for a bad script or setting, 3 when no scene can
    // be loaded.
    if (int code = session.Start(options, windowed)) return code;

#ifdef CITY_HAS_RENDER
    if (windowed) {
        engine::Application::SetOpensAddresses(true);
        render::WindowedOptions window;
        window.width = options.width;
        window.height = options.height;
        // The default of -1 becomes 0, which runs until the window is closed; an explicit
        // --seconds 0 therefore does the same here.
        window.seconds = options.seconds < 0 ? 0 : options.seconds;
        window.screenshotPath = options.screenshot;
        window.inspector = options.inspector;
        // Hands the window loop the same per-frame hook that RunHeadless calls, so scripts run in
        // both modes.
        int code = render::RunWindowed(session.World(), window,
                                       [&session](engine::World&) { return session.BeforeFrame(); });
        // An error code from the window loop wins; otherwise Finish reports a script failure.
        return code ? code : session.Finish();
    }
#else
    if (!options.headless && DisplayPresent())
        std::cerr << "city: this build has no windowed presentation; running headless\n";
#endif
    // Only a negative value becomes 10 s. With 0 the world takes no step, but script steps already
    // due still run.
    return session.RunHeadless(options.seconds < 0 ? 10.0f : options.seconds);
}
