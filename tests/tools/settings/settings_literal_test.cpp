#include <gtest/gtest.h>

#include <string_view>

#include "awkward_setting.h"
#include "rotwatch_settings.h"

// The build writes its settings as escaped bytes, so a value may hold what a
// key or a password can: quotes, backslashes, list separators, CMake's own
// markers, UTF-8, control characters and bytes above 127.
TEST(BuildSettings, EveryByteOfASettingReachesTheProgramAsItWas)
{
    constexpr unsigned char kExpected[] = {'a',  '"',  'b',  '\\', 'c',  ';',  'd',  ' ', '$',
                                           '{',  'x',  '}',  ' ',  '@',  'y',  '@',  ' ', 0xc3,
                                           0xa9, 0x09, 0x0a, 0x0d, 0x01, 0x7f, 0xff, 0x80};
    ASSERT_EQ(sizeof kAwkwardSetting, sizeof kExpected + 1);
    for (std::size_t i = 0; i < sizeof kExpected; ++i) {
        EXPECT_EQ(static_cast<unsigned char>(kAwkwardSetting[i]), kExpected[i]) << i;
    }
    EXPECT_EQ(kAwkwardSetting[sizeof kExpected], '\0');
}

TEST(BuildSettings, KeysKeepTheirLengthInBytes)
{
    EXPECT_EQ(std::string_view(rotwatch::settings::kArchivePassword).size(), 32u);
    EXPECT_EQ(std::string_view(rotwatch::settings::kUserFileKey).size(), 16u);
    EXPECT_EQ(std::string_view(rotwatch::settings::kEventRequestKey).size(), 16u);
    EXPECT_EQ(std::string_view(rotwatch::settings::kEventReplyKey).size(), 16u);
}
