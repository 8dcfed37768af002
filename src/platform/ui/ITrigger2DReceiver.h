#pragma once
// Implemented by a component that wants the 2D trigger contacts of the
// RectTrigger2D on its own object (the engine's component hooks are 3D only).
namespace engine {

class RectTrigger2D;

class ITrigger2DReceiver {
public:
    virtual ~ITrigger2DReceiver() = default;
    // `other` started overlapping this object's trigger.
    virtual void OnTriggerEnter2D(RectTrigger2D& other) = 0;
    // `other` stopped overlapping it, or one of the two was disabled or hidden.
    virtual void OnTriggerExit2D(RectTrigger2D& /*other*/) {}
};

}  // namespace engine
