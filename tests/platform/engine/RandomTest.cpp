#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <limits>
#include <numeric>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SameSeedGivesSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        // Mixing three kinds of draw also checks that each call uses up the same amount of raw
        // bits in both generators; one difference would shift everything drawn after it.
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Value(), b.Value());
        ASSERT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
    }
}

TEST(RandomTest, SeedRestartsTheSequence) {
    Random fresh(7);
    Random reused(99);
    // The ten draws move the engine away from its start, so the later match shows that Seed
    // discards the old position as well as the old seed.
    for (int i = 0; i < 10; ++i) reused.Bits();
    reused.Seed(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(fresh.Bits(), reused.Bits());
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    Random a(1), b(2);
    int same = 0;
    // Each comparison adds 0 or 1. Unrelated 64-bit values practically never agree, so fewer than
    // 3 matches in 100 is a generous limit.
    for (int i = 0; i < 100; ++i) same += a.Bits() == b.Bits();
    EXPECT_LT(same, 3);
}

// The standard fixes std::mt19937_64's output: its 10000th value from the
// default seed 5489 is 9981545732273789042 on every library.
TEST(RandomTest, RawBitsAreTheStandardEngine) {
    Random r(5489);
    uint64_t last = 0;
    for (int i = 0; i < 10000; ++i) last = r.Bits();
    EXPECT_EQ(last, 9981545732273789042ull);
}

// Pins the mapping to ranges: a change here changes every seeded game.
TEST(RandomTest, DefaultSeedGivesThePinnedSequence) {
    Random r;
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.Range(0, 100));
    std::vector<float> floats;
    // The floats follow the eight integers on the same generator, so they also depend on how many
    // raw draws those Range calls used.
    for (int i = 0; i < 4; ++i) floats.push_back(r.Value());
    EXPECT_EQ(ints, (std::vector<int>{46, 21, 85, 54, 96, 45, 8, 36}));
    EXPECT_EQ(floats, (std::vector<float>{0.469343334f, 0.20715256f, 0.00393223809f, 0.0130296955f}));
}

struct IntRangeCase {
    int min;
    int max;
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, UpperBoundIsExcludedAndEveryValueIsReached) {
    const IntRangeCase c = GetParam();
    // Widened before subtracting, because the difference of two ints may not fit in an int.
    const int64_t span = static_cast<int64_t>(c.max) - c.min;
    Random r(3);
    std::set<int> seen;
    // 200 draws for each possible value make a miss practically impossible: with span 10 there are
    // 2000 draws, and a given value stays unseen with chance 0.9^2000.
    for (int64_t i = 0; i < span * 200; ++i) {
        const int v = r.Range(c.min, c.max);
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.max);
        seen.insert(v);
    }
    EXPECT_EQ(static_cast<int64_t>(seen.size()), span);
}

// Ranges such as {5, 6} hold a single value. The last two touch the limits of int, where careless
// 32-bit arithmetic would wrap.
INSTANTIATE_TEST_SUITE_P(SmallRanges, RandomIntRangeTest,
                         ::testing::Values(IntRangeCase{0, 1}, IntRangeCase{0, 2}, IntRangeCase{0, 3},
                                           IntRangeCase{-3, 3}, IntRangeCase{5, 6}, IntRangeCase{-10, -7},
                                           IntRangeCase{0, 10}, IntRangeCase{1, 7},
                                           IntRangeCase{INT_MIN, INT_MIN + 3}, IntRangeCase{INT_MAX - 3, INT_MAX}));

TEST(RandomTest, EmptyIntRangeReturnsMinAndDrawsNothing) {
    Random r(11), untouched(11);
    EXPECT_EQ(r.Range(5, 5), 5);
    // Reversed integer bounds count as empty and give min, unlike the float overload, where they
    // mean the interval between them.
    EXPECT_EQ(r.Range(5, 3), 5);
    EXPECT_EQ(r.Range(-2, -9), -2);
    EXPECT_EQ(r.Bits(), untouched.Bits());
}

TEST(RandomTest, FullIntRangeDoesNotOverflow) {
    Random r(5);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span here is 2^32 - 1, which no int can hold. Seeing both signs shows that the
        // offset is not cut down to half the range.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// With bound 3 * 2^62, taking raw % bound would give the lowest third of the
// range half of the time; rejection gives it a third of the time.
TEST(RandomTest, BelowHasNoModuloBias) {
    Random r(17);
    const uint64_t bound = 3ull << 62;
    int low = 0;
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
        const uint64_t v = r.Below(bound);
        ASSERT_LT(v, bound);
        low += v < (1ull << 62);
    }
    // The share of 6000 draws has a standard deviation of about 0.006, so 0.03 leaves ample room
    // around 1/3 while still ruling out the biased 1/2.
    EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3.0, 0.03);
    EXPECT_EQ(r.Below(0), 0u);
    EXPECT_EQ(r.Below(1), 0u);
}

TEST(RandomTest, UnitMappingReachesBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(Random::UnitSteps), 1.0f);
    EXPECT_LT(Random::UnitFromBits(Random::UnitSteps - 1), 1.0f);
    EXPECT_GT(Random::UnitFromBits(1), 0.0f);
    // Only the low 24 bits count.
    EXPECT_EQ(Random::UnitFromBits(0xFF000000u | 5u), Random::UnitFromBits(5u));
    // The low 24 bits are 0xFFFFFF, the largest step, so the result is exactly 1.
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    // Starts below the interval so that the first result, 0, passes the strictly-greater check.
    float previous = -1;
    for (uint32_t k = 0; k <= Random::UnitSteps; k += 4099) {
        const float v = Random::UnitFromBits(k);
        ASSERT_GT(v, previous) << k;
        previous = v;
    }
}

TEST(RandomTest, ValueStaysInUnitInterval) {
    Random r(23);
    for (int i = 0; i < 100000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

struct FloatRangeCase {
    float a;
    float b;
};

class RandomFloatRangeTest : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRangeTest, BothEndsAreIncluded) {
    const auto [a, b] = GetParam();
    // Exact equality is meant: a plain a + (b - a) * t can miss b by a rounding step.
    EXPECT_EQ(Random::MapToRange(a, b, 0.0f), a);
    EXPECT_EQ(Random::MapToRange(a, b, 1.0f), b);
    const float lo = std::min(a, b), hi = std::max(a, b);
    for (uint32_t k = 0; k <= Random::UnitSteps; k += 65521) {
        const float v = Random::MapToRange(a, b, Random::UnitFromBits(k));
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
    }
    Random r(31);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.Range(a, b);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
    }
}

// With {2.5, 2.5} the width is zero, and with the last pair b - a overflows to infinity, so the
// mapping cannot rely on a finite width.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRangeTest,
                         ::testing::Values(FloatRangeCase{0.0f, 1.0f}, FloatRangeCase{0.1f, 0.3f},
                                           FloatRangeCase{-5.0f, 5.0f}, FloatRangeCase{2.5f, 2.5f},
                                           FloatRangeCase{1e-7f, 1e7f}, FloatRangeCase{-0.7f, 1234.567f},
                                           FloatRangeCase{10.0f, -3.0f},  // reversed: lies between them
                                           FloatRangeCase{-std::numeric_limits<float>::max(),
                                                          std::numeric_limits<float>::max()}));

TEST(RandomTest, ShuffleIsAPermutation) {
    std::vector<int> values(100);
    std::iota(values.begin(), values.end(), 0);
    const std::vector<int> original = values;
    Random r(8);
    r.Shuffle(values.begin(), values.end());
    EXPECT_NE(values, original);
    // Sorting the result back to 0..99 proves that no element was lost or doubled.
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);

    std::vector<int> again = original;
    Random same(8);
    same.Shuffle(again.begin(), again.end());
    EXPECT_EQ(again, values);
}

TEST(RandomTest, ShuffleReachesEveryPermutationOfThree) {
    Random r(13);
    std::set<std::array<int, 3>> seen;
    // Each of the 6 orders is expected about 100 times in 600 shuffles, so a missing one points to
    // an order that cannot be reached.
    for (int i = 0; i < 600; ++i) {
        std::array<int, 3> a{1, 2, 3};
        r.Shuffle(a.begin(), a.end());
        seen.insert(a);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomTest, ShuffleOfEmptyOrSingleChangesNothingAndDrawsNothing) {
    Random r(4), untouched(4);
    std::vector<int> empty;
    r.Shuffle(empty.begin(), empty.end());
    // A deque shows that Shuffle does not need contiguous storage.
    std::deque<int> one{9};
    r.Shuffle(one.begin(), one.end());
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one.front(), 9);
    EXPECT_EQ(r.Bits(), untouched.Bits());
}

}  // namespace
}  // namespace engine

namespace {

// Every draw lies in the ball, and the draws fill it: each octant is reached
// and a good share lands in the outer shell (a cube corner bias or a
// surface-only draw would fail one of these).
TEST(RandomTest, InsideUnitSphereFillsTheBall) {
    engine::Random random(7);
    int octants[8] = {};
    int outerShell = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        engine::Vector3 p = random.InsideUnitSphere();
        float r = engine::math::Length(p);
        ASSERT_LE(r, 1.0f);
        if (r > 0.7937f) ++outerShell;  // the outer half of the volume
        ++octants[(p.x > 0 ? 1 : 0) + (p.y > 0 ? 2 : 0) + (p.z > 0 ? 4 : 0)];
    }
    for (int count : octants) EXPECT_NEAR(count, n / 8, n / 20);
    EXPECT_NEAR(outerShell, n / 2, n / 20);
}

}  // namespace
