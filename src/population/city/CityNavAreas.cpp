#include "population/city/CityNavAreas.h"

#include "platform/navigation/NavMesh.h"

namespace game {

using engine::NavMesh;

int CityNavAreas::Pedestrian() { return (1 << NavMesh::Walkable) | (1 << NavMesh::Crossing); }

int CityNavAreas::Carriageway() { return (1 << NavMesh::Road) | (1 << NavMesh::Crossing); }

}  // namespace game
