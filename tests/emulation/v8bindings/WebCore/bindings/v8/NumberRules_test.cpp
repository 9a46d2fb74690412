/*
 * Pins down how each number conversion treats fractions, values out of range, infinities and NaN.
 * One table runs every input through the five integer rules side by side, which shows where they
 * part ways. NaN has a test of its own, since it never compares equal to itself, and narrowing to
 * a float is checked around the point where it turns into infinity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "WebCore/bindings/v8/NumberRules.h"

namespace WebCore {
namespace {

using namespace NumberRules;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");
constexpr double kDenormal = 4.9406564584124654e-324;
constexpr double kTwo31 = 2147483648.0;
constexpr double kTwo63 = 9223372036854775808.0;
// Doubles as the out-of-range answer of truncateToInt32OrMin and as the canvas size given for
// values that are too large.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct IntegerCase {
    double input;
    int64_t truncated;   // truncateToInt32OrMin
    uint64_t stored;     // integerStoreBits
    int32_t int32;       // toInt32
    int32_t canvasSize;  // canvasImageSize
    int pixel;           // pixelByte
};

// The rules part at 2^31: truncation gives the minimum, the stored bits keep 2147483648, and
// toInt32 wraps round to the minimum. One below -2^31, toInt32 wraps to 2147483647 instead, while
// truncation still gives the minimum. Canvas sizes never fall below 1, so -1.9 gives 1. Pixels
// round to the nearest value, with 12.5 going up to 13 and 12.4 down to 12, and are held between 0
// and 255.
const IntegerCase kIntegerCases[] = {
    {0.0, 0, 0, 0, 1, 0},
    {-0.0, 0, 0, 0, 1, 0},
    {1.9, 1, 1, 1, 1, 2},
    {-1.9, -1, static_cast<uint64_t>(-1), -1, 1, 0},
    {2.9, 2, 2, 2, 2, 3},
    {12.5, 12, 12, 12, 12, 13},
    {12.4, 12, 12, 12, 12, 12},
    {255.5, 255, 255, 255, 255, 255},
    {300, 300, 300, 300, 300, 255},
    {kTwo31 - 1, 2147483647, 2147483647, 2147483647, kMin, 255},
    {kTwo31 - 0.1, 2147483647, 2147483647, 2147483647, kMin, 255},
    {kTwo31, kMin, 2147483648u, kMin, kMin, 255},
    {-kTwo31 - 1, kMin, static_cast<uint64_t>(-2147483649LL), 2147483647, 1, 0},
    {9007199254740992.0, kMin, 9007199254740992u, 0, kMin, 255},
    {kTwo63, kMin, 0, 0, kMin, 255},
    {-kTwo63, kMin, 0, 0, 1, 0},
    {1e300, kMin, 0, 0, kMin, 255},
    {kDenormal, 0, 0, 0, 1, 0},
    {-kDenormal, 0, 0, 0, 1, 0},
    {kInf, kMin, 0, 0, kMin, 255},
    {-kInf, kMin, 0, 0, 1, 0},
};

TEST(NumberRulesTest, IntegerRulesAtTheEdges) {
    for (const IntegerCase& c : kIntegerCases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(truncateToInt32OrMin(c.input), c.truncated);
        EXPECT_EQ(integerStoreBits(c.input), c.stored);
        EXPECT_EQ(toInt32(c.input), c.int32);
        EXPECT_EQ(canvasImageSize(c.input), c.canvasSize);
        EXPECT_EQ(pixelByte(c.input), c.pixel);
    }
}

// There is no common fallback: the same input gives the minimum, zero, NaN or 1 depending on the
// rule, so one rule cannot be swapped for another.
TEST(NumberRulesTest, NaNTakesEachRulesOwnAnswer) {
    EXPECT_EQ(truncateToInt32OrMin(kNaN), kMin);
    EXPECT_EQ(integerStoreBits(kNaN), 0u);
    EXPECT_EQ(toInt32(kNaN), 0);
    EXPECT_TRUE(std::isnan(narrowToFloat(kNaN)));
    EXPECT_EQ(canvasImageSize(kNaN), 1);
    EXPECT_EQ(pixelByte(kNaN), 0);
}

TEST(NumberRulesTest, NarrowingToAFloatRoundsAndOverflowsToInfinity) {
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // Halfway between the largest float and 2^128, and the double just below it.
    constexpr double kHalfway = 340282356779733661637539395458142568448.0;
    // The halfway value is a tie, and ties go to the even neighbour, which here lies past the
    // largest float, so the result is infinity. The next double below it is nearer the largest
    // float and gives that.
    const struct {
        double input;
        float expected;
    } cases[] = {
        {0.0, 0.0f},
        {0.1, 0.1f},
        {kTwo31, 2147483648.0f},
        {kFloatMax, std::numeric_limits<float>::max()},
        {std::nextafter(kHalfway, 0.0), std::numeric_limits<float>::max()},
        {kHalfway, std::numeric_limits<float>::infinity()},
        {-kHalfway, -std::numeric_limits<float>::infinity()},
        {1e300, std::numeric_limits<float>::infinity()},
        {-1e300, -std::numeric_limits<float>::infinity()},
        {kInf, std::numeric_limits<float>::infinity()},
        {kDenormal, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(narrowToFloat(c.input), c.expected);
    }
    // Needs its own check because -0.0 equals 0.0 in a comparison, so a lost sign would pass
    // unnoticed in the table.
    EXPECT_TRUE(std::signbit(narrowToFloat(-0.0)));
}

}  // namespace
}  // namespace WebCore
