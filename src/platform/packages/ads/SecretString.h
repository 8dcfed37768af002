#pragma once
// A string field that must not be shown: scene files and templates set it
// like any string, but probes and the inspector read "<masked>" (or "" when
// empty), and copies keep the value. Used for the ads SDK key.
#include <string>

#include "platform/engine/FieldCodec.h"

namespace ads {

class SecretString {
public:
    SecretString() = default;
    explicit SecretString(std::string v) : value(std::move(v)) {}
    const std::string& Reveal() const { return value; }
    bool empty() const { return value.empty(); }
    // The form any message may carry.
    std::string Masked() const { return value.empty() ? std::string() : std::string("<masked>"); }

private:
    std::string value;
};

}  // namespace ads

namespace engine {

template <>
struct FieldCodec<ads::SecretString> {
    static std::string TypeName() { return "secret string"; }
    static void Read(const Json& json, ads::SecretString& value, LoadContext& ctx) {
        if (json.is_string()) value = ads::SecretString(json.get<std::string>());
        else ctx.Error("expected a string");
    }
    static Json Write(const ads::SecretString& value) { return value.Masked(); }
    static void Copy(const ads::SecretString& from, ads::SecretString& to, const RefRemap&) { to = from; }
};

}  // namespace engine
