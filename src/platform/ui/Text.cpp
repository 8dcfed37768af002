/*
 * Counts and cuts UTF-8 text by code point, so a partly revealed line does not end inside a
 * multi-byte character.
 */
#include "platform/ui/Text.h"

namespace engine {
namespace {
// Continuation bytes have the form 10xxxxxx; other bytes start a character.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

int Text::CountCharacters(const std::string& s) {
    int count = 0;
    for (char c : s)
        if (!Continuation(c)) ++count;
    return count;
}

std::string Text::FirstCharacters(const std::string& s, int count) {
    if (count <= 0) return {};
    int seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (Continuation(s[i])) continue;
        // Cuts before the next character's first byte: two characters of "né!" keep three bytes.
        if (seen == count) return s.substr(0, i);
        ++seen;
    }
    return s;
}

std::string Text::VisibleText() const {
    if (maxVisibleCharacters < 0) return text;
    return FirstCharacters(text, maxVisibleCharacters);
}

int Text::CharacterCount() const { return CountCharacters(text); }

}  // namespace engine
