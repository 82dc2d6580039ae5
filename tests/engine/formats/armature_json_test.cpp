/*
 * Checks that writeArmatureJson and readArmatureJson agree, and that the reader refuses files that
 * break its rules. Both halves start from the shared test::figureDescription: the first edits the
 * description before writing, the second edits the written text before reading. The parameterised
 * test takes one Breakage per run, so each broken rule shows up as a separately named test. A last
 * test feeds text that was never a full armature file.
 */
#include "engine/formats/armature_json.h"

#include <cctype>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/armature/armature_fixture.h"

namespace {

TEST(ArmatureJson, WriterOutputReadsBackUnchanged)
{
    eng::ArmatureDescription d = test::figureDescription();
    d.movements[0].blendFrames = 3;
    d.movements[1].timelines[0].keys[1].blend = eng::BlendFunc::Additive;
    d.movements[1].timelines[0].keys[1].opacity = 17;
    d.movements[1].timelines[0].keys[1].z = -2;
    // Negative values are legal for display and for a key's z, and must come back with their sign.
    d.bones[2].display = -1;
    d.bones[1].displays.push_back({eng::ArmatureDisplayKind::Armature, "muzzleflash", {1, 2, 3, 4, 5}});
    const auto back = eng::readArmatureJson(eng::writeArmatureJson(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
}

// Each case replaces `from` in a valid file by `to`; the result must be refused.
struct Breakage {
    // Serves three purposes: the printed parameter, the failure message and, once its spaces are
    // removed, the test name. It therefore has to be unique among the cases.
    const char* what;
    std::string from;
    std::string to;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Breakage. Without it a failing case would be printed as raw bytes.
void PrintTo(const Breakage& b, std::ostream* out)
{
    *out << b.what;
}

class ArmatureJsonRejects : public ::testing::TestWithParam<Breakage> {};

TEST_P(ArmatureJsonRejects, BrokenFiles)
{
    const std::string valid = eng::writeArmatureJson(test::figureDescription());
    // The untouched text must be accepted first; otherwise a refusal below would say nothing about
    // the breakage.
    ASSERT_TRUE(eng::readArmatureJson(valid));
    const Breakage& b = GetParam();
    std::string broken = valid;
    const auto at = broken.find(b.from);
    // The search text depends on the writer's exact spacing and number format, such as one space
    // after a colon and 2.0 rather than 2. If that format changes, this stops the test instead of
    // letting it go on with an unbroken file.
    ASSERT_NE(at, std::string::npos) << b.from;
    // Only the first match is replaced, so the order in which the writer emits bones and movements
    // decides which one is damaged.
    broken.replace(at, b.from.size(), b.to);
    EXPECT_FALSE(eng::readArmatureJson(broken)) << b.what;
}

// Numeric cases cover more than syntax: 99999999999 is a valid JSON integer but exceeds 32 bits,
// and 1e300 is finite as a double but far above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    ArmatureJson, ArmatureJsonRejects,
    ::testing::Values(
        Breakage{"other format", "\"rotwatch-armature\"", "\"something\""},
        Breakage{"newer version", "\"version\": 1", "\"version\": 2"},
        Breakage{"unknown parent", "\"parent\": \"root\"", "\"parent\": \"nobody\""},
        Breakage{"parent listed later", "\"parent\": \"arm\"", "\"parent\": \"hand\""},
        Breakage{"zero frames", "\"frames\": 30", "\"frames\": 0"},
        Breakage{"huge frame count", "\"frames\": 30", "\"frames\": 99999999999"},
        Breakage{"negative frames", "\"frames\": 30", "\"frames\": -30"},
        Breakage{"fractional frames", "\"frames\": 30", "\"frames\": 30.5"},
        Breakage{"key past the end", "\"frame\": 30", "\"frame\": 31"},
        Breakage{"keys out of order", "\"frame\": 10", "\"frame\": 0"},
        Breakage{"timeline of an unknown bone", "\"bone\": \"root\"", "\"bone\": \"tail\""},
        Breakage{"display index out of range", "\"display\": 1", "\"display\": 2"},
        Breakage{"wrong type", "\"speedScale\": 2.0", "\"speedScale\": \"fast\""},
        Breakage{"zero speed scale", "\"speedScale\": 2.0", "\"speedScale\": 0"},
        Breakage{"huge coordinate", "\"x\": 10.0", "\"x\": 1e300"},
        Breakage{"unknown display kind", "\"kind\": \"sprite\"", "\"kind\": \"mesh\""},
        Breakage{"duplicate bone", "\"name\": \"hand\"", "\"name\": \"arm\""},
        Breakage{"duplicate movement", "\"name\": \"swing\"", "\"name\": \"walk\""},
        Breakage{"bones not a list", "\"bones\": [", "\"bones\": {\"a\": ["},
        Breakage{"truncated", "\"movements\"", "\"movements"}),
    [](const ::testing::TestParamInfo<Breakage>& param) {
        // "unknown parent" → "UnknownParent"
        std::string name;
        // Starts true so that the first letter is capitalised like the letter after each space.
        // GoogleTest accepts only letters, digits and underscores here, so "key past the end" has
        // to become "KeyPastTheEnd".
        bool upper = true;
        for (const char c : std::string(param.param.what)) {
            // The cast is needed because the character functions are undefined for negative char
            // values.
            if (std::isalnum(static_cast<unsigned char>(c))) {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    });

TEST(ArmatureJson, NonsenseIsRefused)
{
    for (const char* text : {"", "null", "[]", "{}", "\"x\"", "{\"format\": \"rotwatch-armature\"}",
                             "{\"format\": \"rotwatch-armature\", \"version\": 1}",
                             "{\"format\": \"rotwatch-armature\", \"version\": 1, \"bones\": 3}"}) {
        EXPECT_FALSE(eng::readArmatureJson(text)) << text;
    }
    // The smallest accepted file: bones may be empty but not absent, as the same header without
    // bones is refused above, while movements can be left out.
    EXPECT_TRUE(eng::readArmatureJson(R"({"format": "rotwatch-armature", "version": 1, "bones": []})"));
}

}  // namespace
