/*
 * Keeps getter and setter callbacks in one map sorted by name; the flag values stay with whoever
 * registered them, so Get and Set run a callback each time.
 */
#include "platform/engine/ProcessFlags.h"

#include <map>

namespace engine {
namespace {
struct Flag {
    std::function<bool()> get;
    std::function<void(bool)> set;
};
// A function-local static is built on first use, so Register also works during another file's
// static initialisation.
std::map<std::string, Flag>& Flags() {
    static std::map<std::string, Flag> flags;
    return flags;
}
}  // namespace

void ProcessFlags::Register(const std::string& name, std::function<bool()> get, std::function<void(bool)> set) {
    // Registering a name again replaces its earlier pair.
    Flags()[name] = Flag{std::move(get), std::move(set)};
}

std::optional<bool> ProcessFlags::Get(const std::string& name) {
    auto it = Flags().find(name);
    if (it == Flags().end()) return std::nullopt;
    return it->second.get();
}

bool ProcessFlags::Set(const std::string& name, bool value) {
    auto it = Flags().find(name);
    if (it == Flags().end()) return false;
    it->second.set(value);
    return true;
}

std::vector<std::string> ProcessFlags::Names() {
    std::vector<std::string> names;
    for (const auto& [name, flag] : Flags()) names.push_back(name);
    return names;
}

}  // namespace engine
