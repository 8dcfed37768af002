#pragma once
// What a loader knows while it reads one scene or template file: the file, the
// JSON path of the value being read, the objects by id, the references still
// to resolve, and the errors found so far. A load with any error is rejected
// as a whole.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class LoadContext {
public:
    LoadContext(World& world, std::string file) : world(world), file(std::move(file)) {}

    World& world;
    const std::string file;

    // Records an error at the current place ("file: objects[2].components[0]: message").
    void Error(const std::string& message);
    bool Failed() const { return !errors.empty(); }
    const std::vector<std::string>& Errors() const { return errors; }

    // The JSON path of what is being read; Scope pushes one step for its lifetime.
    std::string Where() const;
    class Scope {
    public:
        Scope(LoadContext& ctx, std::string step) : ctx(ctx) { ctx.path.push_back(std::move(step)); }
        ~Scope() { ctx.path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx;
    };

    // The templates being placed, outermost first, and how deep objects nest
    // in this build (carried into the contexts of nested templates).
    std::vector<std::string> templateChain;
    int depth = 0;

    // Objects of this file by their "id"; also resolved by path from the roots.
    std::map<std::string, GameObject*> ids;
    std::vector<GameObject*> roots;
    std::vector<GameObject*> created;

    // A reference is resolved once every object of the file exists.
    using Resolver = std::function<void(LoadContext&)>;
    void Defer(Resolver resolver);
    void ResolveAll();
    // An object of this file by id, by "Root/Child" path, or by "id/Child"; null if none.
    // `ambiguous` (when given) is set when a path names several objects: then
    // the result is null, since picking one could be another copy's object.
    GameObject* Lookup(const std::string& reference, bool* ambiguous = nullptr) const;

private:
    std::vector<std::string> path;
    std::vector<std::string> errors;
    struct Pending {
        std::vector<std::string> path;
        Resolver resolver;
    };
    std::vector<Pending> pending;
};

}  // namespace engine
