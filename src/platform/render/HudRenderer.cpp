#include "platform/render/HudRenderer.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/render/HudGeometry.h"
#include "platform/ui/UIDrawItem.h"
#include "platform/ui/UISystem.h"

namespace render {

using engine::UIDrawItem;
using engine::Vector2;

namespace {

ImU32 ToImColor(const engine::Color& c) {
    // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128, and 1.0 becomes 255.
    auto channel = [](float v) { return static_cast<int>(engine::math::Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// Only the name is lowered, so word must be given in lower case to match.
bool NameHas(const std::string& name, const char* word) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return lower.find(word) != std::string::npos;
}

// Writes triangles without anti-aliased fringes, so the pieces of a fill meet
// without seams.
void FillTriangles(ImDrawList& list, const std::vector<ImVec2>& points, ImU32 color) {
    if (points.size() < 3) return;
    const int count = static_cast<int>(points.size() / 3 * 3);
    // The PrimWrite calls do not check capacity, so exactly count indices and count vertices must
    // follow this reservation.
    list.PrimReserve(count, count);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    for (int i = 0; i < count; ++i) {
        // The index goes first because PrimWriteVtx advances _VtxCurrentIdx.
        list.PrimWriteIdx(static_cast<ImDrawIdx>(list._VtxCurrentIdx));
        list.PrimWriteVtx(points[i], uv, color);
    }
}

}  // namespace

void HudRenderer::Draw(const engine::UISystem& ui, ImDrawList& list, Vector2 scale) const {
    std::vector<UIDrawItem> items = ui.CollectDrawItems();
    lastItems = static_cast<int>(items.size());
    for (const UIDrawItem& item : items) {
        if (item.clipped)
            list.PushClipRect(ImVec2(item.clipRect.min.x * scale.x, item.clipRect.min.y * scale.y),
                              ImVec2(item.clipRect.max.x * scale.x, item.clipRect.max.y * scale.y), true);
        if (item.kind == UIDrawItem::Kind::Image) DrawImage(item, list, scale);
        else if (item.kind == UIDrawItem::Kind::RawImage) DrawRawImage(item, list, scale);
        else DrawText(item, list, scale);
        if (item.clipped) list.PopClipRect();
    }
}

void HudRenderer::DrawImage(const UIDrawItem& item, ImDrawList& list, Vector2 scale) const {
    // corners: bottom-left, top-left, top-right, bottom-right (screen pixels).
    const Vector2 origin = item.corners[0] * scale;
    const Vector2 across = (item.corners[3] - item.corners[0]) * scale;
    const Vector2 up = (item.corners[1] - item.corners[0]) * scale;
    auto map = [&](Vector2 local) {
        Vector2 p = origin + across * local.x + up * local.y;
        return ImVec2(p.x, p.y);
    };
    const ImU32 color = ToImColor(item.color);
    if (NameHas(item.sprite, "checkmark")) {
        ImVec2 tick[3] = {map({0.15f, 0.5f}), map({0.4f, 0.2f}), map({0.85f, 0.8f})};
        float thickness = std::max(1.5f, 0.14f * std::min(glm::length(across), glm::length(up)));
        list.AddPolyline(tick, 3, color, ImDrawFlags_None, thickness);
        return;
    }
    if (NameHas(item.sprite, "arrow")) {
        // An arrowhead pointing up its rectangle, notched at the back.
        const Vector2 head[] = {{0.5f, 1}, {0.92f, 0}, {0.5f, 0.28f}, {0.5f, 1}, {0.5f, 0.28f}, {0.08f, 0}};
        std::vector<ImVec2> points;
        for (const Vector2& p : head) points.push_back(map(p));
        FillTriangles(list, points, color);
        return;
    }
    const bool round = NameHas(item.sprite, "knob") || NameHas(item.sprite, "circle");
    std::vector<Vector2> local;
    if (item.imageType == engine::Image::Type::Filled)
        local = HudGeometry::Filled(round, static_cast<HudFill>(item.fillMethod), item.fillOrigin, item.fillAmount,
                                    item.fillClockwise);
    else
        local = HudGeometry::Fan(HudGeometry::Outline(round));
    std::vector<ImVec2> points;
    points.reserve(local.size());
    for (const Vector2& p : local) points.push_back(map(p));
    FillTriangles(list, points, color);
}

void HudRenderer::DrawRawImage(const UIDrawItem& item, ImDrawList& list, Vector2 scale) const {
    const unsigned texture = textures ? textures(item.texture) : 0;
    if (!texture) return;
    auto at = [&](int corner) {
        Vector2 p = item.corners[corner] * scale;
        return ImVec2(p.x, p.y);
    };
    // GL textures start at the bottom row; corners run bottom-left, top-left, top-right, bottom-right.
    const float u0 = item.uvRect.x, v0 = item.uvRect.y, u1 = u0 + item.uvRect.z, v1 = v0 + item.uvRect.w;
    list.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), at(0), at(1), at(2), at(3),
                      ImVec2(u0, v0), ImVec2(u0, v1), ImVec2(u1, v1), ImVec2(u1, v0), ToImColor(item.color));
}

void HudRenderer::DrawText(const UIDrawItem& item, ImDrawList& list, Vector2 scale) const {
    if (item.text.empty() || !font) return;
    const float size = std::max(1.0f, item.fontSizePixels * scale.y);
    const float lineHeight = size * std::max(item.lineSpacing, 0.1f);
    const float left = item.screenRect.min.x * scale.x, right = item.screenRect.max.x * scale.x;
    const float top = item.screenRect.min.y * scale.y, bottom = item.screenRect.max.y * scale.y;
    const float width = std::max(right - left, 1.0f);

    // Lines as the text breaks them, then wrapped to the rectangle's width.
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    std::vector<Line> lines;
    const char* text = item.text.c_str();
    const char* textEnd = text + item.text.size();
    // The test is <= so that text ending in a newline still yields a last, empty line, which
    // counts towards the block height.
    for (const char* start = text; start <= textEnd;) {
        const char* newline = std::find(start, textEnd, '\n');
        const char* cursor = start;
        do {
            const char* wrap = font->CalcWordWrapPositionA(size / font->FontSize, cursor, newline, width);
            if (wrap == cursor) wrap = cursor + 1;  // a word wider than the box still advances
            // On an empty line the forced step above goes one past newline; this brings it back,
            // so the order of the two checks matters.
            if (wrap > newline) wrap = newline;
            // Trailing spaces are left out of the measured width, otherwise centred and
            // right-aligned lines would sit too far left.
            const char* lineEnd = wrap;
            while (lineEnd > cursor && (lineEnd[-1] == ' ')) --lineEnd;
            lines.push_back({cursor, lineEnd, font->CalcTextSizeA(size, FLT_MAX, 0, cursor, lineEnd).x});
            cursor = wrap;
            while (cursor < newline && *cursor == ' ') ++cursor;
        } while (cursor < newline);
        start = newline + 1;
    }

    const int anchor = static_cast<int>(item.alignment);
    // Alignment values run row by row in threes: 5 gives column 2 and row 1, right-aligned and
    // vertically centred.
    const int column = anchor % 3, row = anchor / 3;
    const float total = lineHeight * static_cast<float>(lines.size());
    // With top 100, bottom 200 and two lines of 20, a centred block starts at 130. A block taller
    // than its box spills equally above and below.
    float y = row == 0 ? top : row == 1 ? (top + bottom - total) * 0.5f : bottom - total;
    const ImU32 color = ToImColor(item.color);
    for (const Line& line : lines) {
        float x = column == 0 ? left : column == 1 ? (left + right - line.width) * 0.5f : right - line.width;
        // The font's own line gap is centred within the designed spacing.
        list.AddText(font, size, ImVec2(x, y + (lineHeight - size) * 0.5f), color, line.begin, line.end);
        y += lineHeight;
    }
}

}  // namespace render
