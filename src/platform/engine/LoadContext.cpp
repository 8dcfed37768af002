#include "platform/engine/LoadContext.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

std::string LoadContext::Where() const {
    std::string out;
    for (const auto& step : path) {
        if (!out.empty() && step.front() != '[') out += '.';
        out += step;
    }
    return out;
}

void LoadContext::Error(const std::string& message) {
    std::string where = Where();
    errors.push_back(file + (where.empty() ? "" : ": " + where) + ": " + message);
}

void LoadContext::Defer(Resolver resolver) { pending.push_back(Pending{path, std::move(resolver)}); }

void LoadContext::ResolveAll() {
    std::vector<std::string> saved = path;
    // Resolvers may defer more (object arguments inside event lists).
    for (size_t i = 0; i < pending.size(); ++i) {
        path = pending[i].path;
        Resolver resolver = std::move(pending[i].resolver);
        resolver(*this);
    }
    pending.clear();
    path = saved;
}

GameObject* LoadContext::Lookup(const std::string& reference, bool* ambiguous) const {
    if (ambiguous) *ambiguous = false;
    if (auto it = ids.find(reference); it != ids.end()) return it->second;
    size_t slash = reference.find('/');
    std::string head = reference.substr(0, slash);
    if (slash != std::string::npos) {
        // "id/Child/Leaf": a path below an object named by id.
        if (auto it = ids.find(head); it != ids.end()) {
            Transform* t = it->second->transform().Find(reference.substr(slash + 1));
            if (t) return &t->gameObject();
        }
    }
    GameObject* found = nullptr;
    for (GameObject* root : roots) {
        if (root->name != head) continue;
        GameObject* match = root;
        if (slash != std::string::npos) {
            Transform* t = root->transform().Find(reference.substr(slash + 1));
            match = t ? &t->gameObject() : nullptr;
        }
        if (!match || match == found) continue;
        if (found) {
            if (ambiguous) *ambiguous = true;
            return nullptr;
        }
        found = match;
    }
    return found;
}

}  // namespace engine
