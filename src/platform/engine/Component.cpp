/*
 * Connects a component to its object and world. Sequences and delayed calls are forwarded to the
 * world's sequence runner with this component as their owner, so names are looked up per component
 * and no timing state lives here.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace engine {

// These three need an owner; none of them checks for one.
Transform& Component::transform() const { return owner->transform(); }
World& Component::world() const { return owner->world(); }
const Clock& Component::Time() const { return owner->world().clock; }

std::string_view Component::TypeName() const { return type ? std::string_view(type->name) : "Component"; }

bool Component::IsActiveAndEnabled() const { return enabled && !destroyed && owner && owner->activeInHierarchy(); }

// Setting the current value again does nothing, so the world is not told twice. While the owner is
// still being constructed only the flag is stored.
void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!owner || owner->IsConstructing()) return;
    if (value) world().EnableComponent(*this);
    else world().DisableComponent(*this);
}

// Asks for an active object but not for an enabled component, so a disabled one can still start
// sequences. On refusal the caller gets an empty handle.
SequenceHandle Component::StartSequence(std::string_view name, Sequence sequence) {
    if (!owner || destroyed || !owner->activeInHierarchy()) {
        Log::Warning("Sequence '" + std::string(name) + "' could not start: its object '" +
                     (owner ? owner->name : std::string("?")) + "' is inactive");
        return {};
    }
    return world().Sequences().Start(this, name, std::move(sequence));
}

void Component::StopSequence(std::string_view name) { world().Sequences().Stop(this, name); }
void Component::StopSequence(SequenceHandle handle) { world().Sequences().Stop(handle); }
void Component::StopAllSequences() { world().Sequences().StopAll(this); }
bool Component::IsSequenceRunning(std::string_view name) const { return world().Sequences().IsRunning(this, name); }

// The operation is looked up when scheduling, so an unknown name is logged at once and not after
// the delay. The stored call holds plain pointers to this component and the operation, so both
// must outlive it.
void Component::Invoke(std::string_view operation, float delay) {
    const OperationInfo* op = type ? type->FindOperation(operation, ValueKind::None) : nullptr;
    if (!op) {
        Log::Error("Invoke: " + std::string(TypeName()) + " has no operation '" + std::string(operation) +
                   "' without argument");
        return;
    }
    world().Sequences().Invoke(this, operation, delay, [this, op] { op->call(*this, Value{}); });
}

// Here the name is only a label for CancelInvoke and IsInvoking; it needs no registered operation.
void Component::Invoke(std::string_view name, float delay, std::function<void()> call) {
    world().Sequences().Invoke(this, name, delay, std::move(call));
}

// Resolves the operation once, and every repetition reuses it.
void Component::InvokeRepeating(std::string_view operation, float delay, float repeat) {
    const OperationInfo* op = type ? type->FindOperation(operation, ValueKind::None) : nullptr;
    if (!op) {
        Log::Error("InvokeRepeating: " + std::string(TypeName()) + " has no operation '" + std::string(operation) +
                   "' without argument");
        return;
    }
    world().Sequences().InvokeRepeating(this, operation, delay, repeat, [this, op] { op->call(*this, Value{}); });
}

// With a name, only this component's calls under that name are cancelled; the overload without one
// cancels all of them.
void Component::CancelInvoke(std::string_view name) { world().Sequences().CancelInvoke(this, name); }
void Component::CancelInvoke() { world().Sequences().CancelAllInvokes(this); }
bool Component::IsInvoking(std::string_view name) const { return world().Sequences().IsInvoking(this, name); }

}  // namespace engine
