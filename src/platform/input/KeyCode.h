#pragma once
// Keyboard keys by code. Letters and digits use their ASCII values, the other
// keys the classic SDL 1.2 key symbols, so codes stay stable in scripts and
// settings. KeyCodeFromName reads the names scripts and settings use.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
};

// Case-insensitive: "C", "space", "Escape"/"Esc", "Return"/"Enter", "1"/"Alpha1",
// "Up"/"UpArrow", "LeftShift"/"Shift", "LeftControl"/"Ctrl", "F1". Empty when unknown.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The canonical name ("C", "Space", "Alpha1", "UpArrow"); "None" for unknown codes.
std::string KeyCodeName(KeyCode key);

}  // namespace engine
