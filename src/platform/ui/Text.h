#pragma once
// A line or block of text. maxVisibleCharacters (run-time state, -1 for all)
// reveals only the first characters, counted in UTF-8 code points, so a
// reveal tween can type a line out while `text` already holds all of it.
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Anchor : int {
        UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
        MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
        LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
    };
    enum class Style : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

    std::string text;
    std::string font;
    int fontSize = 14;  // canvas units
    Style fontStyle = Style::Normal;
    Anchor alignment = Anchor::UpperLeft;
    float lineSpacing = 1;
    int maxVisibleCharacters = -1;

    // The characters shown now.
    std::string VisibleText() const;
    // Length of `text` in characters (UTF-8 code points).
    int CharacterCount() const;
    static int CountCharacters(const std::string& s);
    static std::string FirstCharacters(const std::string& s, int count);
};

}  // namespace engine
