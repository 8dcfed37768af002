#pragma once
// The one error style for bad data and operations that can fail.
//
// A function that can fail returns Status (or Result<T> when it also yields a
// value): ok, or the messages saying what was wrong and where. A loader adds
// every problem it finds, so one run names them all. A failure is built with
// Status::Fail, which also logs it as an error naming the source location,
// or with Status::Error where the caller logs the collected messages itself.
//
// A function that returns something else leaves early on bad input with
//   ENGINE_FAIL_IF(index >= count, "Slot " + std::to_string(index) + " is out of range");
//   ENGINE_FAIL_IF(!clip, "No clip '" + name + "'", nullptr);
// which logs the message the same way and returns the given value (nothing
// in a void function), leaving state unchanged. No exceptions cross the
// frame loop.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/SourceLocation.h"

namespace engine {

// Logs `message` as an error with `where` kept beside it (LogLine::where).
void LogFailure(std::string_view message, const SourceLocation& where = SourceLocation::Here());

struct Status {
    std::vector<std::string> errors;  // empty: it worked

    bool ok() const { return errors.empty(); }
    explicit operator bool() const { return ok(); }
    // The messages, one a line.
    std::string ErrorText() const;

    // A failure, logged here with the caller's source location.
    static Status Fail(std::string message, const SourceLocation& where = SourceLocation::Here());
    // A failure the caller reports (loaders collect, then log once).
    static Status Error(std::string message) {
        Status s;
        s.errors.push_back(std::move(message));
        return s;
    }
};

template <class T>
struct Result : Status {
    T value{};

    Result() = default;
    Result(T v) : value(std::move(v)) {}
    Result(Status failure) : Status(std::move(failure)) {}
};

}  // namespace engine

#define ENGINE_FAIL_IF(condition, message, ...) \
    do {                                        \
        if (condition) {                        \
            ::engine::LogFailure((message));    \
            return __VA_ARGS__;                 \
        }                                       \
    } while (false)
