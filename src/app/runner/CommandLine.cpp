/*
 * Parse walks argv once, left to right, and writes each option straight into the struct; an option
 * with a value takes the next argument through the value lambda, which also moves the index on.
 * The first bad argument ends the walk with error set, and fields filled before it keep their new
 * values. A repeated option overwrites the earlier one, except --set, which adds to the list.
 */
#include "app/runner/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {
bool ParseFloat(const std::string& text, float& out) {
    // from_chars accepts no leading space or plus sign. The pointer test refuses trailing text
    // such as "1.5s", and isfinite refuses "inf" and "nan".
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}
template <class T>
bool ParseInt(const std::string& text, T& out) {
    // A number too large for T comes back as an error instead of wrapping, and for an unsigned T a
    // minus sign is refused too.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: city [--headless] [--scene NAME] [--seconds N] [--script FILE] [--set key=value]...\n"
           "            [--seed N] [--content DIR] [--screenshot FILE] [--width W] [--height H] [--inspector]\n";
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            // The next argument is taken whatever it looks like: "--scene --headless" makes
            // "--headless" the scene name.
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") headless = true;
        else if (arg == "--inspector") inspector = true;
        else if (arg == "--help" || arg == "-h") help = true;
        else if (arg == "--scene") {
            if (!value(scene)) return false;
        } else if (arg == "--script") {
            if (!value(script)) return false;
        } else if (arg == "--content") {
            if (!value(contentDir)) return false;
        } else if (arg == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (arg == "--set") {
            if (!value(v)) return false;
            settings.push_back(v);
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            // Refusing negatives keeps the default of -1 free to mean that no time was given.
            if (!ParseFloat(v, seconds) || seconds < 0) {
                error = "--seconds takes a number of seconds, 0 or more, not '" + v + "'";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            unsigned long long s = 0;
            if (!ParseInt(v, s)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return false;
            }
            // Assigned only after a good parse, so --seed 0 stays distinct from no seed at all.
            seed = s;
        } else if (arg == "--width" || arg == "--height") {
            if (!value(v)) return false;
            int n = 0;
            // Both limits are themselves allowed; n is a local so that a refused size leaves width
            // and height as they were.
            if (!ParseInt(v, n) || n < 64 || n > 16384) {
                error = arg + " takes a size in pixels from 64 to 16384, not '" + v + "'";
                return false;
            }
            (arg == "--width" ? width : height) = n;
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    return true;
}

}  // namespace app
