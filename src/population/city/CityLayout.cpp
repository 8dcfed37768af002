#include "population/city/CityLayout.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace game {

namespace {

class Reader {
public:
    Reader(const std::string& file, std::vector<std::string>& errors) : file(file), errors(errors) {}

    void Error(const std::string& where, const std::string& message) { errors.push_back(file + ": " + where + ": " + message); }

    float Number(const nlohmann::json& object, const char* key, float fallback, const std::string& where,
                 float min = -1e9f, float max = 1e9f) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) {
            Error(where + "." + key, "expected a number");
            return fallback;
        }
        float v = it->get<float>();
        if (!std::isfinite(v) || v < min || v > max) {
            Error(where + "." + key, "must lie in " + Text(min) + " .. " + Text(max));
            return fallback;
        }
        return v;
    }
    int Integer(const nlohmann::json& object, const char* key, int fallback, const std::string& where, int min, int max) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number_integer() || it->get<int>() < min || it->get<int>() > max) {
            Error(where + "." + key, "expected an integer in " + std::to_string(min) + " .. " + std::to_string(max));
            return fallback;
        }
        return it->get<int>();
    }
    std::string String(const nlohmann::json& object, const char* key, const std::string& fallback,
                       const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_string()) {
            Error(where + "." + key, "expected a string");
            return fallback;
        }
        return it->get<std::string>();
    }
    bool Pair(const nlohmann::json& object, const char* key, std::array<float, 2>& out, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) return false;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            Error(where + "." + key, "expected two numbers");
            return false;
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

private:
    const std::string& file;
    std::vector<std::string>& errors;
};

BlockSide SideFrom(const std::string& text, bool& ok) {
    ok = true;
    if (text == "north") return BlockSide::North;
    if (text == "south") return BlockSide::South;
    if (text == "east") return BlockSide::East;
    if (text == "west") return BlockSide::West;
    ok = false;
    return BlockSide::None;
}

void ReadStreets(Reader& r, const nlohmann::json& json, const char* key, std::vector<CityStreet>& out, float laneWidth) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() < 2) {
        r.Error(key, "expected a list of at least two streets");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& s = (*it)[i];
        std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("at")) {
            r.Error(where, "expected an object with \"at\"");
            continue;
        }
        CityStreet street;
        street.name = r.String(s, "name", std::string(key) + " " + std::to_string(i), where);
        street.at = r.Number(s, "at", 0, where);
        street.lanes = r.Integer(s, "lanes", 2, where, 1, 8);
        street.oneWay = r.Integer(s, "oneWay", 0, where, -1, 1);
        street.median = r.Number(s, "median", 0, where, 0, 20);
        if (street.oneWay == 0 && street.lanes % 2 != 0) r.Error(where + ".lanes", "a two-way street needs an even lane count");
        if (street.oneWay != 0 && street.median > 0) r.Error(where + ".median", "a one-way street has no median");
        if (!out.empty()) {
            const CityStreet& last = out.back();
            float gap = street.at - last.at - street.HalfWidth(laneWidth) - last.HalfWidth(laneWidth);
            if (gap < 20) r.Error(where + ".at", "leaves a block narrower than 20 m after " + last.name);
        }
        out.push_back(street);
    }
}

}  // namespace

std::optional<CityLayout> CityLayout::Parse(const nlohmann::json& json, const std::string& file,
                                            std::vector<std::string>& errors) {
    const size_t before = errors.size();
    Reader r(file, errors);
    if (!json.is_object()) {
        r.Error("(root)", "expected an object");
        return std::nullopt;
    }
    CityLayout layout;
    layout.seed = static_cast<uint32_t>(r.Integer(json, "seed", 1, "seed", 0, 2147483647));
    layout.laneWidth = r.Number(json, "laneWidth", 3.5f, "(root)", 2.5f, 5);
    layout.sidewalk = r.Number(json, "sidewalk", 4.5f, "(root)", 2, 10);
    layout.kerbHeight = r.Number(json, "kerbHeight", 0.15f, "(root)", 0.05f, 0.3f);
    layout.nodeSpacing = r.Number(json, "nodeSpacing", 6, "(root)", 2, 30);
    layout.margin = r.Number(json, "margin", 30, "(root)", 0, 200);
    if (auto h = json.find("heights"); h != json.end()) {
        if (!h->is_object()) r.Error("heights", "expected an object");
        else {
            layout.minHeight = r.Number(*h, "min", layout.minHeight, "heights", 3, 300);
            layout.maxHeight = r.Number(*h, "max", layout.maxHeight, "heights", 3, 300);
            layout.floorHeight = r.Number(*h, "floor", layout.floorHeight, "heights", 2.5f, 6);
            layout.heightRadius = r.Number(*h, "radius", layout.heightRadius, "heights", 1, 5000);
            r.Pair(*h, "centre", layout.heightCentre, "heights");
            if (layout.maxHeight < layout.minHeight) r.Error("heights.max", "is below heights.min");
        }
    }
    ReadStreets(r, json, "streetsX", layout.streetsX, layout.laneWidth);
    ReadStreets(r, json, "streetsZ", layout.streetsZ, layout.laneWidth);
    if (errors.size() != before) return std::nullopt;

    layout.blockKinds.assign(static_cast<size_t>(layout.Columns() * layout.Rows()), BlockKind::Buildings);
    auto inGrid = [&](const nlohmann::json& object, const std::string& where, int& column, int& row) {
        std::array<float, 2> cell{-1, -1};
        if (!r.Pair(object, "block", cell, where)) {
            if (!object.contains("block")) r.Error(where, "needs \"block\": [column, row]");
            return false;
        }
        column = static_cast<int>(cell[0]);
        row = static_cast<int>(cell[1]);
        if (column != cell[0] || row != cell[1] || column < 0 || row < 0 || column >= layout.Columns() ||
            row >= layout.Rows()) {
            r.Error(where + ".block", "[" + Reader::Text(cell[0]) + ", " + Reader::Text(cell[1]) +
                                          "] is not a block of the " + std::to_string(layout.Columns()) + " x " +
                                          std::to_string(layout.Rows()) + " grid");
            return false;
        }
        return true;
    };
    if (auto blocks = json.find("blocks"); blocks != json.end()) {
        for (size_t i = 0; blocks->is_array() && i < blocks->size(); ++i) {
            const auto& b = (*blocks)[i];
            std::string where = "blocks[" + std::to_string(i) + "]";
            int column = 0, row = 0;
            if (!b.is_object() || !inGrid(b, where, column, row)) continue;
            std::string kind = r.String(b, "kind", "buildings", where);
            BlockKind value = BlockKind::Buildings;
            if (kind == "park") value = BlockKind::Park;
            else if (kind == "plaza") value = BlockKind::Plaza;
            else if (kind == "industrial") value = BlockKind::Industrial;
            else if (kind == "empty") value = BlockKind::Empty;
            else if (kind != "buildings")
                r.Error(where + ".kind", "\"" + kind + "\" is not one of buildings, park, plaza, industrial, empty");
            layout.blockKinds[static_cast<size_t>(column * layout.Rows() + row)] = value;
        }
    }
    if (auto o = json.find("outskirt"); o != json.end()) {
        CityOutskirt outskirt;
        outskirt.name = r.String(*o, "name", outskirt.name, "outskirt");
        bool ok = false;
        outskirt.side = SideFrom(r.String(*o, "side", "east", "outskirt"), ok);
        if (!ok) r.Error("outskirt.side", "expected north, south, east or west");
        bool alongX = outskirt.side == BlockSide::East || outskirt.side == BlockSide::West;
        const auto& streets = alongX ? layout.streetsZ : layout.streetsX;
        const auto& cross = alongX ? layout.streetsX : layout.streetsZ;
        outskirt.street = r.Integer(*o, "street", -1, "outskirt", 0, static_cast<int>(streets.size()) - 1);
        outskirt.end = r.Number(*o, "end", 0, "outskirt");
        float edge = (outskirt.side == BlockSide::East || outskirt.side == BlockSide::North) ? cross.back().at : cross.front().at;
        bool outward = (outskirt.side == BlockSide::East || outskirt.side == BlockSide::North) ? outskirt.end > edge + 40
                                                                                             : outskirt.end < edge - 40;
        if (!outward) r.Error("outskirt.end", "must lie at least 40 m beyond the city's edge");
        if (outskirt.street >= 0 && streets[static_cast<size_t>(outskirt.street)].oneWay != 0)
            r.Error("outskirt.street", "the outskirt road continues a two-way street");
        layout.outskirt = outskirt;
    }
    if (auto sites = json.find("sites"); sites != json.end()) {
        for (size_t i = 0; sites->is_array() && i < sites->size(); ++i) {
            const auto& s = (*sites)[i];
            std::string where = "sites[" + std::to_string(i) + "]";
            CitySite site;
            if (!s.is_object() || !inGrid(s, where, site.column, site.row)) continue;
            site.name = r.String(s, "name", "", where);
            site.kind = r.String(s, "kind", "", where);
            if (site.name.empty() || site.kind.empty()) r.Error(where, "needs a \"name\" and a \"kind\"");
            if (s.contains("side")) {
                bool ok = false;
                site.side = SideFrom(r.String(s, "side", "", where), ok);
                if (!ok) r.Error(where + ".side", "expected north, south, east or west");
                site.along = r.Number(s, "along", 0.5f, where, 0, 1);
            } else if (r.Pair(s, "at", site.at, where)) {
                if (site.at[0] < 0 || site.at[0] > 1 || site.at[1] < 0 || site.at[1] > 1)
                    r.Error(where + ".at", "expected fractions of the block in 0 .. 1");
            } else {
                r.Error(where, "needs a \"side\" (with \"along\") or an \"at\" inside the block");
            }
            for (const CitySite& other : layout.sites)
                if (other.name == site.name) r.Error(where + ".name", "\"" + site.name + "\" is used twice");
            layout.sites.push_back(site);
        }
    }
    if (errors.size() != before) return std::nullopt;
    return layout;
}

}  // namespace game
