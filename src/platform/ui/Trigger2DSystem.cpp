/*
 * Keeps a list of triggers and a list of touching pairs, and reports the differences between
 * checks to receivers. Check measures the shapes, updates the contact list and only then calls
 * receivers, ends before starts. Callbacks may disable or destroy objects, so references are
 * tested again before each call. Remove ends a trigger's contacts outside the regular check.
 */
#include "platform/ui/Trigger2DSystem.h"

#include <algorithm>
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/ui/ITrigger2DReceiver.h"
#include "platform/ui/RectTrigger2D.h"

namespace engine {

void Trigger2DSystem::Add(RectTrigger2D& trigger) {
    // Adding a trigger twice would make it pair with itself in Check.
    for (auto& t : triggers)
        if (t.Get() == &trigger) return;
    triggers.emplace_back(&trigger);
}

void Trigger2DSystem::Remove(RectTrigger2D& trigger) {
    std::erase_if(triggers, [&](const Ref<RectTrigger2D>& t) { return !t || t.Get() == &trigger; });
    // Ended contacts are copied out and erased before any callback, so a receiver that calls back
    // into this system finds the lists already updated.
    std::vector<Contact> ended;
    std::erase_if(contacts, [&](const Contact& c) {
        bool involved = c.a.Get() == &trigger || c.b.Get() == &trigger;
        if (involved) ended.push_back(c);
        return involved || !c.a || !c.b;
    });
    for (Contact& c : ended) {
        RectTrigger2D* a = c.a.Get();
        RectTrigger2D* b = c.b.Get();
        if (a && b) {
            Tell(*a, *b, false);
            // The first call may have destroyed either trigger, so both references are tested
            // again.
            if (c.a && c.b) Tell(*c.b.Get(), *c.a.Get(), false);
        }
    }
}

bool Trigger2DSystem::AreTouching(const RectTrigger2D& a, const RectTrigger2D& b) const {
    for (const Contact& c : contacts)
        if ((c.a.Get() == &a && c.b.Get() == &b) || (c.a.Get() == &b && c.b.Get() == &a)) return true;
    return false;
}

void Trigger2DSystem::Tell(RectTrigger2D& receiverSide, RectTrigger2D& other, bool entered) {
    GameObject& object = receiverSide.gameObject();
    if (object.IsDestroying()) return;
    // Collected before calling, because a receiver may add or remove components and disturb the
    // object's own list.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object.Components())
        if (dynamic_cast<ITrigger2DReceiver*>(c.get())) receivers.emplace_back(c.get());
    Ref<RectTrigger2D> otherRef(&other);
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        // An earlier receiver may have destroyed or disabled this one, or destroyed the other
        // trigger.
        if (!c || !c->IsActiveAndEnabled() || !otherRef) continue;
        auto* receiver = dynamic_cast<ITrigger2DReceiver*>(c);
        if (entered) receiver->OnTriggerEnter2D(other);
        else receiver->OnTriggerExit2D(other);
    }
}

void Trigger2DSystem::Check() {
    std::erase_if(triggers, [](const Ref<RectTrigger2D>& t) { return !t; });
    std::erase_if(contacts, [](const Contact& c) { return !c.a || !c.b; });
    // Snapshot: callbacks may enable, disable or move triggers.
    std::vector<Ref<RectTrigger2D>> snapshot = triggers;
    std::vector<Contact> began, ended;
    // Corners are measured once for the whole pass and share their index with the snapshot.
    std::vector<std::array<Vector2, 4>> corners(snapshot.size());
    for (size_t i = 0; i < snapshot.size(); ++i)
        if (RectTrigger2D* t = snapshot[i].Get()) corners[i] = t->CanvasCorners();
    for (size_t i = 0; i < snapshot.size(); ++i) {
        // Starting at i + 1 visits each pair once: three triggers give 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < snapshot.size(); ++j) {
            RectTrigger2D* a = snapshot[i].Get();
            RectTrigger2D* b = snapshot[j].Get();
            if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
            bool touching = RectTrigger2D::Overlap(corners[i], corners[j]);
            bool was = AreTouching(*a, *b);
            if (touching && !was) began.push_back({a, b});
            if (!touching && was) ended.push_back({a, b});
        }
    }
    // Both lists of changes are applied before any callback, so AreTouching answers with the new
    // state and Remove cannot report an ended pair again.
    for (const Contact& c : ended)
        std::erase_if(contacts, [&](const Contact& k) {
            return (k.a == c.a && k.b == c.b) || (k.a == c.b && k.b == c.a);
        });
    for (const Contact& c : began) contacts.push_back(c);
    for (const Contact& c : ended) {
        if (c.a && c.b) Tell(*c.a.Get(), *c.b.Get(), false);
        if (c.a && c.b) Tell(*c.b.Get(), *c.a.Get(), false);
    }
    for (const Contact& c : began) {
        // An earlier callback may have ended this contact through Remove, so an enter is sent only
        // while the pair is still listed.
        if (c.a && c.b && AreTouching(*c.a.Get(), *c.b.Get())) Tell(*c.a.Get(), *c.b.Get(), true);
        if (c.a && c.b && AreTouching(*c.a.Get(), *c.b.Get())) Tell(*c.b.Get(), *c.a.Get(), true);
    }
}

}  // namespace engine
