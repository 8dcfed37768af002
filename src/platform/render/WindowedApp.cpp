/*
 * Runs one session on a runner that lives only for this call; a failed Open returns 1 before any
 * frame.
 */
#include "platform/render/WindowedApp.h"

#include "platform/render/WindowedRunner.h"

namespace render {

int RunWindowed(engine::World& world, const WindowedOptions& options,
                const std::function<bool(engine::World&)>& beforeFrame) {
    WindowedRunner runner(world, options);
    if (!runner.Open()) return 1;
    return runner.Run(beforeFrame);
}

}  // namespace render
