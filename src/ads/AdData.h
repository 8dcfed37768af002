#pragma once
// One promoted app of a random cross-promotion banner: its picture (a sprite
// name) and its package identifier on the app store.
#include <string>

namespace game {

struct AdData {
    std::string NativeAD;
    std::string ADPackageName;
};

}  // namespace game
