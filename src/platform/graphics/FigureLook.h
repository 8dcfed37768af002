#pragma once
// The look of a figure, picked from `looks` by index: height (the figure's
// uniform scale), build and the colours and features its LookPart children
// take. `look` is applied at Awake; ApplyLook switches at run time (a costume
// change). An index out of range is logged and changes nothing.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/graphics/FigureLookSet.h"

namespace engine {

class FigureLook : public Component {
public:
    static constexpr float ModelHeight = 1.8f;  // metres the parts are built for

    std::vector<FigureLookSet> looks;
    int look = 0;

    void Awake() override;
    // False (logged) when `index` is not a look of this figure.
    bool ApplyLook(int index);
    // By name; false (logged) when there is no such look.
    bool ApplyLookNamed(const std::string& name);
    int lookCount() const { return static_cast<int>(looks.size()); }
    const FigureLookSet* Current() const;

private:
    void Apply(const FigureLookSet& set);
};

}  // namespace engine
