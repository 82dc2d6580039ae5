/*
 * Checks the readers that turn a JSON value into a bounded integer or float and answer Ok,
 * OutOfRange or WrongType. A failed read leaves the output variable alone, so the tests plant a 7
 * and look for it afterwards.
 */
#include "engine/formats/json_numbers.h"

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

namespace {

using eng::JsonNumberCheck;

TEST(JsonNumbersTest, IntegersKeepTheirRangeWhateverSignTheJsonGivesThem)
{
    struct Case {
        const char* text;
        JsonNumberCheck check;
        int value;
    };
    // The bounds are -1 and 255. 18446744073709551615 is 2^64 - 1, which would become the allowed
    // -1 if cast to a signed type, and the low 32 bits of -9223372036854775808 are 0, also
    // allowed.
    const Case cases[] = {
        {"0", JsonNumberCheck::Ok, 0},
        {"-1", JsonNumberCheck::Ok, -1},
        {"255", JsonNumberCheck::Ok, 255},
        {"256", JsonNumberCheck::OutOfRange, 7},
        {"-2", JsonNumberCheck::OutOfRange, 7},
        // Past long long: must not wrap into range.
        {"18446744073709551615", JsonNumberCheck::OutOfRange, 7},
        {"-9223372036854775808", JsonNumberCheck::OutOfRange, 7},
        {"1.0", JsonNumberCheck::WrongType, 7},
        {"\"3\"", JsonNumberCheck::WrongType, 7},
        {"null", JsonNumberCheck::WrongType, 7},
    };
    for (const Case& c : cases) {
        int out = 7;
        EXPECT_EQ(eng::readJsonInteger(nlohmann::json::parse(c.text), -1, 255, out), c.check)
            << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(JsonNumbersTest, NumbersAreFiniteAndWithinTheirBounds)
{
    float out = 7;
    EXPECT_EQ(eng::readJsonNumber(nlohmann::json(2.5), -3, 3, out), JsonNumberCheck::Ok);
    EXPECT_EQ(out, 2.5f);
    // An unsigned integer is accepted for a float, and 3 equals the upper bound, so the bounds are
    // inclusive.
    EXPECT_EQ(eng::readJsonNumber(nlohmann::json(3u), -3, 3, out), JsonNumberCheck::Ok);
    EXPECT_EQ(out, 3.0f);
    out = 7;
    EXPECT_EQ(eng::readJsonNumber(nlohmann::json(-3.5), -3, 3, out), JsonNumberCheck::OutOfRange);
    EXPECT_EQ(eng::readJsonNumber(nlohmann::json(1e300), -3, 3, out), JsonNumberCheck::OutOfRange);
    EXPECT_EQ(eng::readJsonNumber(nlohmann::json(std::numeric_limits<double>::infinity()), -1e308,
                                  1e308, out),
              JsonNumberCheck::OutOfRange);
    EXPECT_EQ(eng::readJsonNumber(nlohmann::json("1"), -3, 3, out), JsonNumberCheck::WrongType);
    EXPECT_EQ(out, 7.0f);
}

}  // namespace
