#pragma once
// Internal: the baked tiles on disk, so a scene's mesh need not be baked at
// every load. Layout: magic "CITYNAVC", format version, the hash of the source
// geometry and bake settings the tiles came from, payload size and payload
// hash, then the payload (parameters and compressed layers). A file whose
// version or source hash differs is stale; one that is short, or whose
// payload does not match its hash, is corrupt. Written to a temporary of the
// writer's own ("<name>.tmp-<pid>-<n>") and renamed over the old file, so a
// crash or a second writer baking at the same time never leaves a mix.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/navigation/detail/NavMeshTiles.h"

namespace engine::navdetail {

enum class CacheReadStatus { Loaded, Missing, Stale, Corrupt };

class NavMeshCacheFile {
public:
    static constexpr uint32_t kFormatVersion = 1;

    static CacheReadStatus Read(const std::filesystem::path& file, uint64_t sourceHash, NavMeshTiles& out,
                                std::string& reason);
    static bool Write(const std::filesystem::path& file, uint64_t sourceHash, const NavMeshTiles& tiles,
                      std::string& error);
};

}  // namespace engine::navdetail
