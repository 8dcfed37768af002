#pragma once
// One visible graphic as the renderer draws it, back to front. Everything is
// already resolved: screen pixels (origin top-left, y down), the colour with
// tints, renderer alpha and canvas-group alpha applied, the visible text.
// Pointers are valid until the scene changes (the frame the list was made).
#include <array>
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace engine {

class GameObject;

struct UIDrawItem {
    enum class Kind : int { Image = 0, Text = 1, RawImage = 2 };
    Kind kind = Kind::Image;
    const GameObject* object = nullptr;
    int sortingOrder = 0;                 // of the root canvas
    std::array<Vector2, 4> corners{};     // bottom-left, top-left, top-right, bottom-right of the widget
    UIRect screenRect;                    // bounds of the corners
    float rotationDegrees = 0;            // counter-clockwise on screen
    bool clipped = false;
    UIRect clipRect;                      // screen pixels, when clipped
    Color color;

    // Image
    std::string sprite;
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // RawImage
    std::string texture;
    Vector4 uvRect{0, 0, 1, 1};

    // Text
    std::string text;
    std::string font;
    float fontSizePixels = 0;
    Text::Style fontStyle = Text::Style::Normal;
    Text::Anchor alignment = Text::Anchor::UpperLeft;
    float lineSpacing = 1;
};

}  // namespace engine
