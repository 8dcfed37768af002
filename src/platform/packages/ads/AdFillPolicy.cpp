/*
 * Turns a fill setting into a mode with a count, and answers from these two alone whether a
 * numbered request fills. The caller does the counting.
 */
#include "platform/packages/ads/AdFillPolicy.h"

#include <charconv>

namespace ads {
namespace {

// Decimal digits only, in int range.
std::optional<int> ParseCount(const std::string& digits) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is no digit, so "3x" leaves end short of the
    // text and is refused; it accepts a minus, hence the sign test.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits[0] == '-' || digits[0] == '+')
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<AdFillPolicy> AdFillPolicy::Parse(const std::string& text, std::string& error) {
    if (text == "always") return AdFillPolicy(Mode::Always, 0);
    if (text == "never") return AdFillPolicy(Mode::Never, 0);
    auto colon = text.find(':');
    // Without a colon this is the whole text, and the test below sends a bare "every" to the
    // general error.
    std::string head = text.substr(0, colon);
    if (colon != std::string::npos && (head == "every" || head == "failFirst")) {
        std::optional<int> n = ParseCount(text.substr(colon + 1));
        if (head == "every" && n && *n >= 1) return AdFillPolicy(Mode::Every, *n);
        if (head == "failFirst" && n) return AdFillPolicy(Mode::FailFirst, *n);
        error = "'" + text + "' needs a whole number " + (head == "every" ? "of at least 1" : "of 0 or more") +
                " after the colon";
        return std::nullopt;
    }
    error = "'" + text + "' is not a fill mode; use always, never, every:N or failFirst:N";
    return std::nullopt;
}

bool AdFillPolicy::Fills(int requestNumber) const {
    switch (modeValue) {
        case Mode::Always: return true;
        case Mode::Never: return false;
        // every:3 fills requests 3 and 6. Parse admits no N below 1, so the division is defined.
        case Mode::Every: return requestNumber % countValue == 0;
        case Mode::FailFirst: return requestNumber > countValue;
    }
    return true;
}

}  // namespace ads
