#include "platform/engine/InstanceIndex.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace engine {

bool InstanceIndex::EnabledEntryLive(const Entry& e) {
    const Component* c = e.component;
    return c->enabledCalled && c->enableSerial == e.enableSerial && !c->destroyed && !c->owner->IsDestroying();
}

bool InstanceIndex::AttachedEntryLive(const Entry& e) { return !e.component->destroyed; }

InstanceIndex::Lists& InstanceIndex::Create(size_t slot, void* (*cast)(Component*),
                                            const std::vector<Component*>& existing) {
    if (lists.size() <= slot) lists.resize(slot + 1);
    lists[slot] = std::make_unique<Lists>();
    Lists& l = *lists[slot];
    l.cast = cast;
    for (Component* c : existing) {
        if (c->destroyed) continue;
        void* typed = cast(c);
        if (!typed) continue;
        l.attached.push_back(Entry{c, typed, 0});
        if (c->enabledCalled) l.enabled.push_back(Entry{c, typed, c->enableSerial});
    }
    return l;
}

void InstanceIndex::OnAttached(Component& c) {
    for (auto& l : lists)
        if (l)
            if (void* typed = l->cast(&c)) {
                l->attached.push_back(Entry{&c, typed, 0});
                ++l->changes;
            }
}

void InstanceIndex::OnEnabled(Component& c) {
    ++c.enableSerial;
    for (auto& l : lists)
        if (l)
            if (void* typed = l->cast(&c)) {
                l->enabled.push_back(Entry{&c, typed, c.enableSerial});
                ++l->changes;
            }
}

void InstanceIndex::OnDisabled(Component& c) {
    for (auto& l : lists) {
        if (!l || !l->cast(&c)) continue;
        ++l->changes;
        // Compacted once stale entries outnumber live ones, so a list stays within twice its size.
        if (++l->staleEnabled > l->enabled.size() / 2 + 8) {
            l->dirty = true;
            needsCompacting = true;
        }
    }
}

void InstanceIndex::OnDestroyed(Component& c) {
    for (auto& l : lists) {
        if (!l || !l->cast(&c)) continue;
        ++l->changes;
        l->dirty = true;
        needsCompacting = true;
    }
}

void InstanceIndex::Compact() {
    for (auto& l : lists) {
        if (!l || !l->dirty) continue;
        std::erase_if(l->attached, [](const Entry& e) { return !AttachedEntryLive(e); });
        std::erase_if(l->enabled, [](const Entry& e) { return !EnabledEntryLive(e); });
        l->staleEnabled = 0;
        l->dirty = false;
    }
    needsCompacting = false;
}

}  // namespace engine
