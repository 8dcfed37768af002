#pragma once
// Named process-wide flags (static gameplay state that lives for the run and
// is not persisted), so scripts and tools can read and set them by name.
// The owner registers each flag once with a getter and a setter.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ProcessFlags {
public:
    static void Register(const std::string& name, std::function<bool()> get, std::function<void(bool)> set);
    static std::optional<bool> Get(const std::string& name);
    // False when no flag has that name.
    static bool Set(const std::string& name, bool value);
    static std::vector<std::string> Names();
};

}  // namespace engine
