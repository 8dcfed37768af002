#pragma once
// Starts the second analytics service once per run. The first handler keeps
// the slot and survives scene loads; a later one destroys its own object. At
// start, only when the device is reachable, it asks the service to check its
// dependencies and, once they are available, switches collection on. An
// offline start leaves collection off for the rest of the run, even if the
// connection comes back. Events sent before then are dropped.
#include <string>

#include "platform/engine/Component.h"

namespace game {

class AnalyticsHandler : public engine::Component {
public:
    static AnalyticsHandler* instance();

    bool isAnalyticsEnabled = false;

    void Awake() override;
    void Start() override;

    void InitAnalytics();
    void _SendEvents(std::string _event);
};

}  // namespace game
