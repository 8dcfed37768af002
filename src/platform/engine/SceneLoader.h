#pragma once
// Builds objects from the JSON of a scene or template file:
//
//   {"name": "Door", "id": "door1", "tag": "Untagged", "layer": 0, "active": true,
//    "transform": {"position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Door", "enabled": true, "fields": {"openAngle": 90}}],
//    "children": [ ...objects... ]}
//
// An entry {"template": "Pedestrian", ...} places content/templates/Pedestrian.json
// with the entry's name, id, tag, layer, active flag and transform over the
// template's, its "components" entries patching the template root's component
// of that type (or adding one), and its "children" added below. References
// inside a template resolve within the template.
//
// A template that places itself, directly or through others, is an error
// naming the chain. Objects nest at most SceneLoader::kMaxDepth levels
// (children and placed templates together); a deeper file is refused.
//
// Objects are built inactive to their components (no Awake) until the whole
// file is read and every reference resolved; a file with any error builds
// nothing.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/LoadContext.h"
#include "platform/engine/Result.h"

namespace engine {

class GameObject;
class Scene;
class Transform;
class World;

// Every error the file has, each naming the file and the place in it.
struct LoadResult : Status {
    std::vector<GameObject*> roots;
    std::vector<GameObject*> created;  // every object built, parents before children
};

class SceneLoader {
public:
    static constexpr int kMaxDepth = 256;

    // Reads and parses a JSON file; the error names the file and the line.
    static Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

    // Builds the "objects" array of a scene document into `scene`, activates
    // them on success. On failure nothing remains in the scene.
    static LoadResult BuildScene(World& world, Scene& scene, const nlohmann::json& document, const std::string& file,
                                 bool activate = true);
    // Builds a template under `parent` (or as a root of the active scene).
    static LoadResult BuildTemplate(World& world, const std::string& templateName, Transform* parent);
    // Activates objects built with activate == false.
    static void Activate(World& world, const std::vector<GameObject*>& created);
    static void Discard(World& world, const std::vector<GameObject*>& created);
};

}  // namespace engine
