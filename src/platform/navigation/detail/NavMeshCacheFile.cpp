#include "platform/navigation/detail/NavMeshCacheFile.h"

#include <DetourTileCacheBuilder.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/engine/FileReplace.h"

namespace engine::navdetail {

namespace {

constexpr char kMagic[8] = {'C', 'I', 'T', 'Y', 'N', 'A', 'V', 'C'};
// Detour's own data versions are part of ours: a library upgrade invalidates old files.
constexpr uint32_t kVersion = NavMeshCacheFile::kFormatVersion | (DT_TILECACHE_VERSION << 8) | (DT_NAVMESH_VERSION << 16);

// Copied to and from disk as raw bytes. The magic and the two 32-bit fields fill 16 bytes, so the
// 64-bit fields follow without padding and the header takes 40 bytes.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t reserved;
    uint64_t sourceHash;
    uint64_t payloadSize;
    uint64_t payloadHash;
};

// 64-bit FNV-1a; the multiplication wraps modulo 2^64 on purpose. Meant to notice accidental
// damage. An empty payload yields the start value.
uint64_t HashBytes(const unsigned char* data, size_t size) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Appends the value's bytes as they lie in memory, so T has to be trivially copyable and the file
// keeps the byte order of the machine that wrote it.
template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

class Reader {
public:
    Reader(const unsigned char* data, size_t size) : data(data), size(size) {}
    template <class T>
    bool Get(T& value) {
        if (size - offset < sizeof(T)) return false;
        std::memcpy(&value, data + offset, sizeof(T));
        offset += sizeof(T);
        return true;
    }
    bool Bytes(std::vector<unsigned char>& out, size_t count) {
        // offset stays at or below size, so the subtraction cannot wrap, whereas offset + count
        // could for a huge count read from a file.
        if (size - offset < count) return false;
        out.assign(data + offset, data + offset + count);
        offset += count;
        return true;
    }
    bool AtEnd() const { return offset == size; }

private:
    const unsigned char* data;
    size_t size;
    size_t offset = 0;
};

}  // namespace

CacheReadStatus NavMeshCacheFile::Read(const std::filesystem::path& file, uint64_t sourceHash, NavMeshTiles& out,
                                       std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        reason = "no cache file";
        return CacheReadStatus::Missing;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = "cannot be opened";
        return CacheReadStatus::Corrupt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Header header{};
    if (bytes.size() < sizeof header) {
        reason = "shorter than its header";
        return CacheReadStatus::Corrupt;
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        reason = "not a nav mesh cache";
        return CacheReadStatus::Corrupt;
    }
    // Tested before the other fields, since another format may give them another meaning.
    if (header.version != kVersion) {
        reason = "written by another format version";
        return CacheReadStatus::Stale;
    }
    if (header.sourceHash != sourceHash) {
        reason = "the source geometry or bake settings changed";
        return CacheReadStatus::Stale;
    }
    const unsigned char* payload = bytes.data() + sizeof header;
    size_t payloadSize = bytes.size() - sizeof header;
    // With 100 payload bytes in the file and 120 in the header, reading ends here with "100 of
    // 120", before anything is hashed.
    if (header.payloadSize != payloadSize) {
        reason = "truncated or padded (" + std::to_string(payloadSize) + " of " +
                 std::to_string(header.payloadSize) + " payload bytes)";
        return CacheReadStatus::Corrupt;
    }
    if (HashBytes(payload, payloadSize) != header.payloadHash) {
        reason = "its content does not match its checksum";
        return CacheReadStatus::Corrupt;
    }
    Reader reader(payload, payloadSize);
    // Decoded into a local, so `out` keeps its old content whenever reading fails.
    NavMeshTiles tiles;
    uint32_t layerCount = 0;
    if (!reader.Get(tiles.cacheParams) || !reader.Get(tiles.meshParams) || !reader.Get(layerCount)) {
        reason = "its parameters are cut short";
        return CacheReadStatus::Corrupt;
    }
    for (uint32_t i = 0; i < layerCount; ++i) {
        uint32_t layerSize = 0;
        std::vector<unsigned char> layer;
        // layerSize comes from the file; Bytes compares it with what is left before it allocates.
        if (!reader.Get(layerSize) || !reader.Bytes(layer, layerSize)) {
            reason = "layer " + std::to_string(i) + " is cut short";
            return CacheReadStatus::Corrupt;
        }
        tiles.layers.push_back(std::move(layer));
    }
    if (!reader.AtEnd()) {
        reason = "it has data after its last layer";
        return CacheReadStatus::Corrupt;
    }
    out = std::move(tiles);
    return CacheReadStatus::Loaded;
}

bool NavMeshCacheFile::Write(const std::filesystem::path& file, uint64_t sourceHash, const NavMeshTiles& tiles,
                             std::string& error) {
    std::vector<unsigned char> payload;
    Put(payload, tiles.cacheParams);
    Put(payload, tiles.meshParams);
    Put(payload, static_cast<uint32_t>(tiles.layers.size()));
    for (const auto& layer : tiles.layers) {
        Put(payload, static_cast<uint32_t>(layer.size()));
        payload.insert(payload.end(), layer.begin(), layer.end());
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.sourceHash = sourceHash;
    header.payloadSize = payload.size();
    header.payloadHash = HashBytes(payload.data(), payload.size());

    std::string bytes(sizeof header + payload.size(), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    if (!payload.empty()) std::memcpy(bytes.data() + sizeof header, payload.data(), payload.size());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A cache is rebuilt when lost, so a crash may cost a bake but never a torn file.
    return engine::ReplaceFileContents(file, bytes, false, error);
}

}  // namespace engine::navdetail
