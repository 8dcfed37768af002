#pragma once
// The one list of the engine's systems and their order. The game fills it once
// per process (src/registration/RegisterSystems.cpp); every world then creates
// all of them when it is made, in this order, and calls them in this order
// within each stage of the frame (World.h). A system asked for that is not
// listed (a test's own) is made on first use and runs after the listed ones.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/WorldSystem.h"

namespace engine {

// The frame stage a system does its work in (Service: it only answers calls).
enum class SystemStage : uint8_t { BeforeFrame, FixedStep, Animate, AfterLateUpdate, Gui, EndFrame, Service };

// The stages whose hooks T overrides, one bit per SystemStage.
template <class T> constexpr uint32_t StagesOf() {
    uint32_t mask = 0;
    auto bit = [](SystemStage s) { return 1u << static_cast<uint32_t>(s); };
    if constexpr (!std::is_same_v<decltype(&T::BeforeFrame), void (WorldSystem::*)()>) mask |= bit(SystemStage::BeforeFrame);
    if constexpr (!std::is_same_v<decltype(&T::FixedStep), void (WorldSystem::*)(float)>) mask |= bit(SystemStage::FixedStep);
    if constexpr (!std::is_same_v<decltype(&T::Animate), void (WorldSystem::*)(float)>) mask |= bit(SystemStage::Animate);
    if constexpr (!std::is_same_v<decltype(&T::AfterLateUpdate), void (WorldSystem::*)()>)
        mask |= bit(SystemStage::AfterLateUpdate);
    if constexpr (!std::is_same_v<decltype(&T::Gui), void (WorldSystem::*)()>) mask |= bit(SystemStage::Gui);
    if constexpr (!std::is_same_v<decltype(&T::EndFrame), void (WorldSystem::*)()>) mask |= bit(SystemStage::EndFrame);
    return mask;
}

class SystemCatalog {
public:
    struct Entry {
        std::type_index type;
        const char* name;
        SystemStage stage;
        uint32_t overrides;  // StagesOf the type
        std::unique_ptr<WorldSystem> (*create)(World&);
    };

    static SystemCatalog& Global();

    // Appends T: the list's order is the run order. Adding a type twice keeps the first place.
    template <class T> SystemCatalog& Add(const char* name, SystemStage stage) {
        if (IndexOf(typeid(T)) < 0)
            entries.push_back(Entry{typeid(T), name, stage, StagesOf<T>(),
                                    [](World& w) -> std::unique_ptr<WorldSystem> { return std::make_unique<T>(w); }});
        return *this;
    }
    // The place of a type in the list, or -1.
    int IndexOf(std::type_index type) const;
    const std::vector<Entry>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
};

}  // namespace engine
