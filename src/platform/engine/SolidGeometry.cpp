#include "platform/engine/SolidGeometry.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<SolidGeometry::SourceOf>& Sources() {
    static std::vector<SolidGeometry::SourceOf> sources;
    return sources;
}
}  // namespace

void SolidGeometry::AddSource(SourceOf source) {
    if (std::find(Sources().begin(), Sources().end(), source) == Sources().end()) Sources().push_back(source);
}

void SolidGeometry::Collect(World& world, std::vector<SolidBox>& out) {
    for (SourceOf source : Sources()) source(world).CollectSolidBoxes(out);
}

}  // namespace engine
