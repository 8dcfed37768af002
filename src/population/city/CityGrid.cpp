#include "population/city/CityGrid.h"

namespace game {

using engine::Vector3;

CityGrid::CityGrid(const CityLayout& l) : layout(l) {
    const float lw = l.laneWidth;
    const auto& X = l.streetsX;
    const auto& Z = l.streetsZ;
    for (int c = 0; c < l.Columns(); ++c)
        for (int r = 0; r < l.Rows(); ++r)
            blocks.push_back({X[c].at + X[c].HalfWidth(lw), Z[r].at + Z[r].HalfWidth(lw),
                              X[c + 1].at - X[c + 1].HalfWidth(lw), Z[r + 1].at - Z[r + 1].HalfWidth(lw)});
    for (size_t c = 0; c < X.size(); ++c)
        for (size_t r = 0; r < Z.size(); ++r)
            junctions.push_back({static_cast<int>(c), static_cast<int>(r),
                                 {X[c].at - X[c].HalfWidth(lw), Z[r].at - Z[r].HalfWidth(lw),
                                  X[c].at + X[c].HalfWidth(lw), Z[r].at + Z[r].HalfWidth(lw)}});
    streets = {X.front().at - X.front().HalfWidth(lw), Z.front().at - Z.front().HalfWidth(lw),
               X.back().at + X.back().HalfWidth(lw), Z.back().at + Z.back().HalfWidth(lw)};
    ground = streets.Inset(-(l.sidewalk + l.margin));

    for (size_t c = 0; c < X.size(); ++c)
        for (size_t r = 0; r + 1 < Z.size(); ++r)
            AddSegment(static_cast<int>(c), true, Z[r].at + Z[r].HalfWidth(lw), Z[r + 1].at - Z[r + 1].HalfWidth(lw),
                       JunctionIndex(static_cast<int>(c), static_cast<int>(r)),
                       JunctionIndex(static_cast<int>(c), static_cast<int>(r + 1)), false);
    for (size_t r = 0; r < Z.size(); ++r)
        for (size_t c = 0; c + 1 < X.size(); ++c)
            AddSegment(static_cast<int>(r), false, X[c].at + X[c].HalfWidth(lw), X[c + 1].at - X[c + 1].HalfWidth(lw),
                       JunctionIndex(static_cast<int>(c), static_cast<int>(r)),
                       JunctionIndex(static_cast<int>(c + 1), static_cast<int>(r)), false);

    if (l.outskirt) {
        const CityOutskirt& o = *l.outskirt;
        const bool alongZ = o.side == BlockSide::North || o.side == BlockSide::South;
        const auto& cross = alongZ ? Z : X;
        const int last = static_cast<int>(cross.size()) - 1;
        const bool positive = o.side == BlockSide::North || o.side == BlockSide::East;
        const int edge = positive ? last : 0;
        const int junction = alongZ ? JunctionIndex(o.street, edge) : JunctionIndex(edge, o.street);
        const float kerb = positive ? cross[edge].at + cross[edge].HalfWidth(lw) : cross[edge].at - cross[edge].HalfWidth(lw);
        if (positive) AddSegment(o.street, alongZ, kerb, o.end, junction, -1, true);
        else AddSegment(o.street, alongZ, o.end, kerb, -1, junction, true);
    }
}

void CityGrid::AddSegment(int street, bool alongZ, float a, float b, int startJunction, int endJunction, bool outskirt) {
    const CityStreet& s = alongZ ? layout.streetsX[static_cast<size_t>(street)] : layout.streetsZ[static_cast<size_t>(street)];
    const float lw = layout.laneWidth;
    const float hw = s.HalfWidth(lw);
    RoadSegment seg;
    seg.street = street;
    seg.alongZ = alongZ;
    seg.outskirt = outskirt;
    seg.startJunction = startJunction;
    seg.endJunction = endJunction;
    // Points on the centre line, `a` to `b` along the street's axis.
    auto at = [&](float along, float side) {
        return alongZ ? Vector3(s.at + side, 0, along) : Vector3(along, 0, s.at + side);
    };
    seg.from = at(a, 0);
    seg.to = at(b, 0);
    seg.area = alongZ ? GroundRect{s.at - hw, a, s.at + hw, b} : GroundRect{a, s.at - hw, b, s.at + hw};
    // The side that lies to the right of travel towards +axis: +x heading
    // north, -z heading east.
    const float rightOfPositive = alongZ ? 1.0f : -1.0f;
    if (s.oneWay != 0) {
        Carriageway c{at(a, 0), at(b, 0), s.lanes * lw, s.lanes, false};
        if (s.oneWay < 0) std::swap(c.from, c.to);
        seg.carriageways.push_back(c);
    } else if (s.median > 0) {
        const int half = s.lanes / 2;
        const float offset = s.median * 0.5f + half * lw * 0.5f;
        seg.carriageways.push_back({at(a, rightOfPositive * offset), at(b, rightOfPositive * offset), half * lw, half, false});
        seg.carriageways.push_back({at(b, -rightOfPositive * offset), at(a, -rightOfPositive * offset), half * lw, half, false});
    } else {
        seg.carriageways.push_back({at(a, 0), at(b, 0), s.lanes * lw, s.lanes, true});
    }
    segments.push_back(seg);
}

Vector3 CityGrid::SitePosition(const CitySite& site, Vector3& facing) const {
    const GroundRect& b = Block(site.column, site.row);
    const float half = layout.sidewalk * 0.5f;
    const float inner = layout.sidewalk;
    const float y = layout.kerbHeight;
    auto lerp = [](float a, float c, float t) { return a + (c - a) * t; };
    switch (site.side) {
        case BlockSide::North:
            facing = {0, 0, 1};
            return {lerp(b.x0 + inner, b.x1 - inner, site.along), y, b.z1 - half};
        case BlockSide::South:
            facing = {0, 0, -1};
            return {lerp(b.x0 + inner, b.x1 - inner, site.along), y, b.z0 + half};
        case BlockSide::East:
            facing = {1, 0, 0};
            return {b.x1 - half, y, lerp(b.z0 + inner, b.z1 - inner, site.along)};
        case BlockSide::West:
            facing = {-1, 0, 0};
            return {b.x0 + half, y, lerp(b.z0 + inner, b.z1 - inner, site.along)};
        case BlockSide::None: break;
    }
    facing = {0, 0, 1};
    return {lerp(b.x0 + inner, b.x1 - inner, site.at[0]), y, lerp(b.z0 + inner, b.z1 - inner, site.at[1])};
}

}  // namespace game
