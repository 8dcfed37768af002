#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "population/city/CityGrid.h"
#include "population/city/CityLayout.h"

using game::CityGrid;
using game::CityLayout;
using Json = nlohmann::json;

namespace {

Json Small() {
    return Json::parse(R"({
        "seed": 3,
        "streetsX": [{"at": -60}, {"at": 0, "lanes": 4, "median": 2}, {"at": 60, "oneWay": -1}],
        "streetsZ": [{"at": -50}, {"at": 50}],
        "blocks": [{"block": [1, 0], "kind": "park"}],
        "outskirt": {"street": 0, "side": "east", "end": 200},
        "sites": [{"name": "ATM Point 1", "kind": "ATM", "block": [0, 0], "side": "north", "along": 0.5}]
    })");
}

TEST(CityLayoutTest, ASmallLayoutGivesItsBlocksJunctionsAndCarriageways) {
    std::vector<std::string> errors;
    auto layout = CityLayout::Parse(Small(), "small.json", errors);
    ASSERT_TRUE(layout) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(layout->Columns(), 2);
    EXPECT_EQ(layout->Rows(), 1);
    EXPECT_EQ(layout->KindOf(1, 0), game::BlockKind::Park);
    CityGrid grid(*layout);
    ASSERT_EQ(grid.blocks.size(), 2u);
    // Between the 7 m street at -60 and the boulevard (4 lanes and a 2 m median: 8 m to the kerb).
    EXPECT_FLOAT_EQ(grid.blocks[0].x0, -56.5f);
    EXPECT_FLOAT_EQ(grid.blocks[0].x1, -8);
    EXPECT_EQ(grid.junctions.size(), 6u);
    // 3 north-south segments, 2 x 2 east-west ones and the outskirt road.
    ASSERT_EQ(grid.segments.size(), 8u);
    const game::RoadSegment& boulevard = grid.segments[1];
    ASSERT_EQ(boulevard.carriageways.size(), 2u) << "a median splits the street";
    EXPECT_GT(boulevard.carriageways[0].from.x, 0) << "northbound keeps to the east half";
    EXPECT_LT(boulevard.carriageways[0].from.z, boulevard.carriageways[0].to.z);
    const game::RoadSegment& oneWay = grid.segments[2];
    EXPECT_GT(oneWay.carriageways[0].from.z, oneWay.carriageways[0].to.z) << "runs towards -z";
    EXPECT_EQ(grid.segments.back().endJunction, -1) << "the outskirt road ends in the open";
}

TEST(CityLayoutTest, FaultsAreNamedWithTheirPlaceAndNothingIsBuilt) {
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* message;
    } cases[] = {
        {"one street", [](Json& j) { j["streetsZ"] = Json::array({{{"at", 0}}}); }, "small.json: streetsZ: expected a list"},
        {"odd two-way lanes", [](Json& j) { j["streetsX"][0]["lanes"] = 3; }, "streetsX[0].lanes: a two-way street needs an even"},
        {"blocks too narrow", [](Json& j) { j["streetsX"][1]["at"] = -40; }, "streetsX[1].at: leaves a block narrower than 20 m"},
        {"block off the grid", [](Json& j) { j["blocks"][0]["block"] = Json::array({5, 0}); }, "blocks[0].block: [5, 0] is not a block"},
        {"unknown kind", [](Json& j) { j["blocks"][0]["kind"] = "zoo"; }, "blocks[0].kind: \"zoo\" is not one of"},
        {"outskirt inside", [](Json& j) { j["outskirt"]["end"] = 70; }, "outskirt.end: must lie at least 40 m beyond"},
        {"site twice", [](Json& j) { j["sites"].push_back(j["sites"][0]); }, "sites[1].name: \"ATM Point 1\" is used twice"},
        {"site nowhere", [](Json& j) { j["sites"][0].erase("side"); }, "sites[0]: needs a \"side\""},
        {"along out of range", [](Json& j) { j["sites"][0]["along"] = 2; }, "sites[0].along: must lie in 0 .. 1"},
    };
    for (const Case& c : cases) {
        Json json = Small();
        c.edit(json);
        std::vector<std::string> errors;
        EXPECT_FALSE(CityLayout::Parse(json, "small.json", errors)) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.what << ": " << errors[0];
    }
}

}  // namespace
