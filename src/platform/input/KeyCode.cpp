/*
 * Converts between key names and KeyCode values. Both directions handle letters, digits and
 * function keys by arithmetic on the code and look the other keys up in one table, where several
 * names may map to the same key. Reading ignores case and gives an empty result for a name it does
 * not know. Writing gives one spelling per key, which reading accepts again, except for None.
 */
#include "platform/input/KeyCode.h"

#include <cctype>
#include <utility>

namespace engine {
namespace {

struct NamedKey {
    const char* name;
    KeyCode key;
};

// Canonical names first: KeyCodeName returns the first match.
constexpr NamedKey kNamed[] = {
    {"None", KeyCode::None},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
    // Aliases.
    {"Enter", KeyCode::Return},
    {"Esc", KeyCode::Escape},
    {"Del", KeyCode::Delete},
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Right", KeyCode::RightArrow},
    {"Left", KeyCode::LeftArrow},
    {"Shift", KeyCode::LeftShift},
    {"Control", KeyCode::LeftControl},
    {"Ctrl", KeyCode::LeftControl},
    {"LeftCtrl", KeyCode::LeftControl},
    {"RightCtrl", KeyCode::RightControl},
    {"Alt", KeyCode::LeftAlt},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, so bytes above 127 must go through
    // unsigned char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The two-digit limit keeps the value within 0 to 99; a sign, space or letter gives an empty
// result. "12" goes 1, then 1 * 10 + 2 = 12.
std::optional<int> SmallNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        // Letter codes are lowercase ASCII, so "C" becomes 'c', 99, which is KeyCode::C.
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(c);
        if (c == ' ') return KeyCode::Space;
        return std::nullopt;
    }
    // "None" is in the table for KeyCodeName; here it counts as unknown.
    for (const NamedKey& k : kNamed)
        if (EqualsIgnoreCase(name, k.name) && k.key != KeyCode::None) return k.key;
    if (name.size() == 6 && EqualsIgnoreCase(name.substr(0, 5), "alpha")) {
        char d = name[5];
        if (d >= '0' && d <= '9') return static_cast<KeyCode>(d);
    }
    // The F codes are consecutive: "F12" gives 282 + 12 - 1 = 293. A lone "F" was already settled
    // above as the letter.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f'))
        if (auto n = SmallNumber(name.substr(1)); n && *n >= 1 && *n <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + *n - 1);
    return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
    int code = static_cast<int>(key);
    if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(std::toupper(code)));
    if (code >= '0' && code <= '9') return "Alpha" + std::string(1, static_cast<char>(code));
    if (code >= static_cast<int>(KeyCode::F1) && code <= static_cast<int>(KeyCode::F12))
        return "F" + std::to_string(code - static_cast<int>(KeyCode::F1) + 1);
    for (const NamedKey& k : kNamed)
        if (k.key == key) return k.name;
    return "None";
}

}  // namespace engine
