#pragma once
// Platform services of the application: opening an address in the system
// browser or store, and quitting. Headless runs only log what they would do.
// An address is opened by starting the desktop's opener directly with the
// address as one argument (never through a shell), and only http(s) addresses
// are accepted.
#include <string>

namespace engine {

class Application {
public:
    // Whether addresses really open (windowed) or are only logged (headless, tests).
    static void SetOpensAddresses(bool open);
    // False (and logged) for an address that is not a plain http(s) URL.
    static bool OpenURL(const std::string& url);
    static bool IsSafeURL(const std::string& url);
    // Asks the running loop to end after this frame.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
};

}  // namespace engine
