#pragma once
// The city district as designers write it (content/city/*.layout.json): the
// street grid, what stands on each block, the outskirt road and the named
// sites. Read by CityLayout::Parse, which names the file and the place of
// every fault and refuses a layout that has any.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct CityStreet {
    std::string name;
    float at = 0;       // centre line: x for a north-south street, z for east-west
    int lanes = 2;
    int oneWay = 0;     // 0 two-way; 1 towards +axis; -1 towards -axis
    float median = 0;   // metres between the two carriageways of a two-way street
    // Metres from the centre line to the kerb.
    float HalfWidth(float laneWidth) const { return lanes * laneWidth * 0.5f + median * 0.5f; }
};

enum class BlockKind : int { Buildings = 0, Park = 1, Plaza = 2, Industrial = 3, Empty = 4 };

enum class BlockSide : int { None = 0, North = 1, South = 2, East = 3, West = 4 };

struct CitySite {
    std::string name;
    std::string kind;
    int column = 0, row = 0;
    BlockSide side = BlockSide::None;  // None: inside the block at `at`
    float along = 0.5f;
    std::array<float, 2> at{0.5f, 0.5f};
};

struct CityOutskirt {
    std::string name = "Outskirt Road";
    int street = -1;        // index into streetsZ (east or west side) or streetsX (north or south)
    BlockSide side = BlockSide::East;
    float end = 0;          // where the road ends, on the street's cross axis
};

struct CityLayout {
    uint32_t seed = 1;
    float laneWidth = 3.5f;
    float sidewalk = 4.5f;
    float kerbHeight = 0.15f;
    float nodeSpacing = 6;
    float margin = 30;
    float minHeight = 7, maxHeight = 60, floorHeight = 3.3f;
    std::array<float, 2> heightCentre{0, 0};
    float heightRadius = 250;
    std::vector<CityStreet> streetsX;  // north-south streets, west to east
    std::vector<CityStreet> streetsZ;  // east-west streets, south to north
    std::vector<BlockKind> blockKinds; // column-major: column * Rows() + row
    std::optional<CityOutskirt> outskirt;
    std::vector<CitySite> sites;

    int Columns() const { return static_cast<int>(streetsX.size()) - 1; }
    int Rows() const { return static_cast<int>(streetsZ.size()) - 1; }
    BlockKind KindOf(int column, int row) const { return blockKinds[static_cast<size_t>(column * Rows() + row)]; }

    // Reads a layout document; `file` names it in the errors.
    static std::optional<CityLayout> Parse(const nlohmann::json& json, const std::string& file,
                                           std::vector<std::string>& errors);
};

}  // namespace game
