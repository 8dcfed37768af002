#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Result.h"

using namespace engine;

namespace {

// A slot write that refuses bad input the engine's one way.
struct Slots {
    std::vector<int> values = std::vector<int>(3, 0);

    void Set(int index, int value) {
        ENGINE_FAIL_IF(index < 0 || index >= static_cast<int>(values.size()),
                       "Slot " + std::to_string(index) + " is out of range 0..2");
        values[static_cast<size_t>(index)] = value;
    }
    int Get(int index) const {
        ENGINE_FAIL_IF(index < 0 || index >= static_cast<int>(values.size()), "No slot " + std::to_string(index), -1);
        return values[static_cast<size_t>(index)];
    }
    Result<int> Sum(int count) const {
        if (count > static_cast<int>(values.size())) return Status::Fail("Only 3 slots to sum");
        int sum = 0;
        for (int i = 0; i < count; ++i) sum += values[static_cast<size_t>(i)];
        return sum;
    }
};

}  // namespace

TEST(ResultTest, AFailureLogsItsMessageWithTheSourceLocationAndLeavesStateUnchanged) {
    LogCapture log;
    Slots slots;
    slots.Set(1, 5);
    slots.Set(3, 9);
    EXPECT_EQ(slots.values, (std::vector<int>{0, 5, 0}));
    EXPECT_EQ(slots.Get(7), -1);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Slot 3 is out of range 0..2");
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].where.rfind("tests/platform/engine/ResultTest.cpp:", 0), 0u)
        << "the location names this file: " << log.Lines()[0].where;
    EXPECT_NE(log.Lines()[0].where, log.Lines()[1].where) << "each failure names its own line";
}

TEST(ResultTest, AResultCarriesTheValueOrTheMessage) {
    LogCapture log;
    Slots slots;
    slots.Set(0, 2);
    slots.Set(2, 3);
    Result<int> sum = slots.Sum(3);
    ASSERT_TRUE(sum.ok());
    EXPECT_EQ(sum.value, 5);
    Result<int> refused = slots.Sum(4);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.ErrorText(), "Only 3 slots to sum");
    EXPECT_TRUE(log.Contains("Only 3 slots to sum")) << "Status::Fail logs as it fails";
    Status collected = Status::Error("first");
    collected.errors.push_back("second");
    EXPECT_EQ(collected.ErrorText(), "first\nsecond");
    EXPECT_EQ(log.Count("first"), 0) << "Status::Error leaves the logging to the caller";
}
