#pragma once
// Whether the stand-in ad network fills a load request, from a setting:
//   "always"        every request fills;
//   "never"         none does;
//   "every:N"       the N-th, 2N-th, ... request fills (N >= 1), the others fail;
//   "failFirst:N"   the first N requests fail, every later one fills (N >= 0).
// Requests are counted per ad format from the start of the run, so a retry
// chain can be scripted exactly. A malformed value is reported by Parse and
// the caller falls back to "always".
#include <optional>
#include <string>

namespace ads {

class AdFillPolicy {
public:
    enum class Mode { Always, Never, Every, FailFirst };

    static AdFillPolicy Always() { return AdFillPolicy(Mode::Always, 0); }
    // Null (and `error` says why) when the text is none of the forms above.
    static std::optional<AdFillPolicy> Parse(const std::string& text, std::string& error);

    // `requestNumber` counts from 1.
    bool Fills(int requestNumber) const;
    Mode mode() const { return modeValue; }
    int count() const { return countValue; }

private:
    AdFillPolicy(Mode mode, int count) : modeValue(mode), countValue(count) {}
    Mode modeValue;
    int countValue;
};

}  // namespace ads
