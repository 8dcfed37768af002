#include "platform/engine/SystemCatalog.h"

namespace engine {

SystemCatalog& SystemCatalog::Global() {
    static SystemCatalog catalog;
    return catalog;
}

int SystemCatalog::IndexOf(std::type_index type) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].type == type) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
