#include "population/RegisterWorld.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "population/CarMusic.h"
#include "population/DeactivateSelf.h"
#include "population/ObjectPlacer.h"
#include "population/Rotation.h"
#include "population/city/CityBuilder.h"
#include "population/city/LaneBorderLink.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/navigation/NavMeshSurface.h"

namespace game {

void RegisterWorldComponents(engine::TypeRegistry& registry) {
    registry.Register<ObjectPlacer>("ObjectPlacer")
        .Field("node", &ObjectPlacer::node)
        .Field("distanceBetweenNodes", &ObjectPlacer::distanceBetweenNodes)
        .Field("spawnedSpheres", &ObjectPlacer::spawnedSpheres)
        .Operation("PlaceNodes", &ObjectPlacer::PlaceNodes);
    registry.Register<Rotation>("Rotation");
    registry.Register<DeactivateSelf>("DeactivateSelf")
        .Field("timeToWait", &DeactivateSelf::timeToWait)
        .Operation("DeactivateSelfObject", &DeactivateSelf::DeactivateSelfObject);
    registry.Register<CarMusic>("CarMusic")
        .Field("carSongs", &CarMusic::carSongs)
        .Field("radioToggle", &CarMusic::radioToggle)
        .Field("checkMark", &CarMusic::checkMark)
        .Field("radioOffImage", &CarMusic::radioOffImage)
        .Field("radioControls", &CarMusic::radioControls)
        .Field("currentIndex", &CarMusic::currentIndex)
        .Field("_audioSource", &CarMusic::_audioSource)
        .Operation("PlaySong", &CarMusic::PlaySong)
        .Operation("Next", &CarMusic::Next)
        .Operation("Perv", &CarMusic::Perv)
        .Operation("TogglePlayPause", &CarMusic::TogglePlayPause);
    registry.Register<CityBuilder>("CityBuilder")
        .Field("layoutFile", &CityBuilder::layoutFile)
        .Field("navMeshSurface", &CityBuilder::navMeshSurface)
        .Field("built", &CityBuilder::built)
        .Field("objectCount", &CityBuilder::objectCount)
        .Field("laneNodeCount", &CityBuilder::laneNodeCount);
    registry.Register<LaneBorderLink>("LaneBorderLink")
        .Field("border", &LaneBorderLink::border)
        .Field("node", &LaneBorderLink::node)
        .Field("partner", &LaneBorderLink::partner);
}

}  // namespace game
