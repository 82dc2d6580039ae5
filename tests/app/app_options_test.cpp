/*
 * Checks the command line parser through the three things it gives back: an options record, an
 * error text and a usage text. A good command line fills the record, a bad one leaves it empty and
 * puts one line in the error, and the usage text has to mention the flags, script commands and
 * keys listed here. Each test parses argument lists written in place, so no state passes from one
 * test to the next.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lets a test write its arguments as a braced list. The views point at string literals, which
// outlive the call.
rotwatch::ParsedOptions parse(std::vector<std::string_view> args)
{
    return rotwatch::parseAppOptions(args);
}

}  // namespace

TEST(AppOptions, NoArgumentsGiveTheDefaults)
{
    const auto parsed = parse({});
    // An assertion rather than an expectation, because the lines below dereference the options,
    // which are empty after an error.
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->width, 1280);
    EXPECT_EQ(parsed.options->height, 720);
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_FALSE(parsed.options->language);
    EXPECT_FALSE(parsed.options->seed);
    EXPECT_EQ(parsed.options->frames, 0u);
    EXPECT_TRUE(parsed.options->assetsDir.empty());
    EXPECT_TRUE(parsed.options->writableDir.empty());
}

TEST(AppOptions, EveryFlagIsRead)
{
    const auto parsed = parse({"--assets",     "/packs/a",
                               "--writable",   "/tmp/w",
                               "--size",       "1920x1080",
                               "--lang",       "kr",
                               "--seed",       "-42",
                               "--headless",   "--frames",
                               "90",           "--screenshot",
                               "out/shot.png", "--screenshot-every",
                               "30",           "--script",
                               "taps.txt",     "--dump-scene",
                               "scene.json",   "--measure-startup",
                               "--dev",
                               "--ca-file",    "local-ca.pem",
                               "--offline-services"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const rotwatch::AppOptions& o = *parsed.options;
    EXPECT_EQ(o.assetsDir, "/packs/a");
    EXPECT_EQ(o.writableDir, "/tmp/w");
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.language, eng::Language::Korean);
    EXPECT_EQ(o.seed, -42);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90u);
    EXPECT_EQ(o.screenshotPath, "out/shot.png");
    EXPECT_EQ(o.screenshotEvery, 30u);
    EXPECT_EQ(o.scriptPath, "taps.txt");
    EXPECT_EQ(o.dumpScenePath, "scene.json");
    EXPECT_TRUE(o.measureStartup);
    EXPECT_TRUE(o.dev);
    // A second parse without the flag shows that the value is really read and not just on by
    // default.
    EXPECT_FALSE(parse({"--headless"}).options->dev);
    EXPECT_EQ(o.caFile, "local-ca.pem");
    EXPECT_TRUE(o.offlineServices);
    EXPECT_EQ(parse({"--lang", "en"}).options->language, eng::Language::English);
    EXPECT_TRUE(parse({"--help"}).options->help);
}

TEST(AppOptions, BadValuesAreErrorsNamingTheFlag)
{
    // Each entry holds one fault, and the flag at fault comes first because the loop looks for it
    // in the message. The sizes cover a missing half, a sign, a third part, a number too long for
    // an integer, and values too small (10x10) or too large (9000x720). Zero is refused for both
    // counts.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--size", "1280"},
        {"--size", "1280x"},
        {"--size", "x720"},
        {"--size", "10x10"},
        {"--size", "9000x720"},
        {"--size", "-1280x720"},
        {"--size", "1280x720x3"},
        {"--size", "99999999999999999999x720"},
        {"--lang", "de"},
        {"--lang", "EN"},
        {"--seed", "12a"},
        {"--seed", "99999999999999999999999"},
        {"--frames", "0"},
        {"--frames", "-5"},
        {"--frames", "1e3"},
        {"--screenshot-every", "0"},
        {"--screenshot-every", "5"},  // without --screenshot
        {"--frames"},
        {"--assets", ""},
        {"--bogus"},
        {"headless"},
    };
    for (const auto& args : bad) {
        // The second argument is read only if there is one: {"--frames"} has a flag and no value.
        SCOPED_TRACE(std::string(args[0]) + (args.size() > 1 ? " " + std::string(args[1]) : ""));
        const auto parsed = parse(args);
        EXPECT_FALSE(parsed.options);
        // Six characters are enough to recognise a flag and leave the exact wording free:
        // "--screenshot-every" is looked up as "--scre", "--size" as itself.
        EXPECT_NE(parsed.error.find(args[0] == "headless" ? "headless"
                                                          : std::string(args[0]).substr(0, 6)),
                  std::string::npos)
            << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(AppOptions, UsageDocumentsEveryFlagAndTheScriptFormat)
{
    const std::string usage = rotwatch::usageText();
    for (const char* flag :
         {"--assets", "--writable", "--size", "--lang", "--seed", "--headless", "--frames",
          "--screenshot", "--screenshot-every", "--script", "--dump-scene", "--measure-startup",
          "--dev", "--ca-file", "--offline-services", "--help", "FRAME tap X Y",
          "FRAME drag X1 Y1 X2 Y2 N", "FRAME quit", "Esc", "Space", "F11, Alt+Enter",
          "arrow keys", "\"rect\"", "settings.ini"}) {
        // Streams the text searched for, since a bare npos would not tell which entry is absent.
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}
