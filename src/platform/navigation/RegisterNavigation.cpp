#include "platform/navigation/RegisterNavigation.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/navigation/NavMeshSurface.h"

namespace engine {

void RegisterNavigationComponents(TypeRegistry& registry) {
    registry.Register<NavMeshSurface>("NavMeshSurface")
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentClimb", &NavMeshSurface::agentClimb)
        .Field("agentSlope", &NavMeshSurface::agentSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("tileSize", &NavMeshSurface::tileSize)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("collectObjects", &NavMeshSurface::collectObjects)
        .Field("bakeOnStart", &NavMeshSurface::bakeOnStart)
        .Field("cacheFile", &NavMeshSurface::cacheFile)
        .Field("isBaked", &NavMeshSurface::isBaked)
        .Field("loadedFromCache", &NavMeshSurface::loadedFromCache)
        .Call("BuildNavMesh", std::function<void(NavMeshSurface&)>([](NavMeshSurface& s) { s.BuildNavMesh(); }))
        .Operation("RemoveData", &NavMeshSurface::RemoveData);

    registry.Register<NavMeshSourceBox>("NavMeshSourceBox")
        .Field("area", &NavMeshSourceBox::area)
        .Field("size", &NavMeshSourceBox::size)
        .Field("center", &NavMeshSourceBox::center);

    registry.Register<NavMeshModifier>("NavMeshModifier")
        .Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild)
        .Field("overrideArea", &NavMeshModifier::overrideArea)
        .Field("area", &NavMeshModifier::area);

    registry.Register<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
        .Field("destination", &NavMeshAgent::destination)
        .Field("desiredVelocity", &NavMeshAgent::desiredVelocity)
        .Field("velocity", &NavMeshAgent::velocity)
        .Field("nextPosition", &NavMeshAgent::nextPosition)
        .Field("steeringTarget", &NavMeshAgent::steeringTarget)
        .Field("remainingDistance", &NavMeshAgent::remainingDistance)
        .Field("pathPending", &NavMeshAgent::pathPending)
        .Field("hasPath", &NavMeshAgent::hasPath)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Field("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .Field("pathStatus", &NavMeshAgent::pathStatus)
        .Operation("ResetPath", &NavMeshAgent::ResetPath)
        .Operation("SetDestinationObject", &NavMeshAgent::SetDestinationObject)
        .Operation("WarpToObject", &NavMeshAgent::WarpToObject)
        .Operation("SetIsStopped", &NavMeshAgent::SetIsStopped);

    registry.Register<NavMeshObstacle>("NavMeshObstacle")
        .Field("shape", &NavMeshObstacle::shape)
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("radius", &NavMeshObstacle::radius)
        .Field("height", &NavMeshObstacle::height)
        .Field("carving", &NavMeshObstacle::carving)
        .Field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold)
        .Field("isCarved", &NavMeshObstacle::isCarved);
}

}  // namespace engine
