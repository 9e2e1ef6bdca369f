// Numbers reaching C++ fields and arguments: a value the target type cannot hold is an error,
// never a wrapped or truncated number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Convert.h"

namespace fw {
namespace {

// Infinity can be a compile-time constant, but std::nan is not a constexpr function, so the NaN is
// a plain const.
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

TEST(Convert, NumbersAnIntCannotHoldAreErrors) {
    // Values one past either end of int, given both as doubles and as int64, then far larger ones,
    // the non-finite ones, and fractions, which must not be rounded.
    const Value bad[] = {
        2147483648.0,  // 2^31
        -2147483649.0,  // -2^31 - 1
        int64_t{2147483648},
        int64_t{-2147483649},
        std::numeric_limits<int64_t>::max(),
        1e300,
        -1e300,
        9223372036854775808.0,  // 2^63: a double, but no int64
        kNaN,
        kInf,
        -kInf,
        2.5,
        -0.5,
    };
    for (const Value& v : bad) {
        SCOPED_TRACE(v.ToString());
        EXPECT_THROW(Convert<int>::From(v), ValueError);
    }
    // 2^63 matters here because the largest int64 has no exact double and rounds up to it, so a
    // plain comparison against that maximum would let it through.
    for (const Value& v : {Value(1e300), Value(kNaN), Value(kInf), Value(9223372036854775808.0), Value(2.5)}) {
        SCOPED_TRACE(v.ToString());
        EXPECT_THROW(Convert<int64_t>::From(v), ValueError);
    }
    // Wrapping would turn -1 into 4294967295 and 40000 into -25536.
    EXPECT_THROW(Convert<uint32_t>::From(Value(-1)), ValueError);
    EXPECT_THROW(Convert<int16_t>::From(Value(40000)), ValueError);
}

TEST(Convert, IntsAtTheEdgesOfTheirRangeStillConvert) {
    EXPECT_EQ(Convert<int>::From(Value(2147483647.0)), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(Convert<int>::From(Value(-2147483648.0)), -2147483647 - 1);
    EXPECT_EQ(Convert<int>::From(Value(int64_t{-2147483648})), -2147483647 - 1);
    EXPECT_EQ(Convert<int>::From(Value(-0.0)), 0);
    // -2^63 is an exact double and belongs to the int64 range, unlike 2^63 at the other end.
    EXPECT_EQ(Convert<int64_t>::From(Value(-9223372036854775808.0)), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Convert<uint32_t>::From(Value(int64_t{4294967295})), 4294967295u);
}

TEST(Convert, ANumberBeyondAFloatOrNotFiniteIsAnError) {
    // The largest float is about 3.4028e38, so 3.5e38 is just too big while the 3.4e38 further
    // down fits.
    for (double d : {1e300, -1e300, 3.5e38, kInf, -kInf, kNaN}) {
        SCOPED_TRACE(d);
        EXPECT_THROW(Convert<float>::From(Value(d)), ValueError);
        // 1e300 and 3.5e38 are good doubles, so only the non-finite values must fail here.
        if (!std::isfinite(d)) {
            EXPECT_THROW(Convert<double>::From(Value(d)), ValueError);
        }
    }
    EXPECT_EQ(Convert<float>::From(Value(3.4e38)), 3.4e38f);
    EXPECT_EQ(Convert<double>::From(Value(1e300)), 1e300);
    EXPECT_EQ(Convert<double>::From(Value(0.1)), 0.1);  // no detour through a float
}

}  // namespace
}  // namespace fw
