/*
 * Checks how saved profile text is read back and how its values are brought within what the game
 * data allows. Most cases take the text of a default profile, replace single lines by number, pass
 * the result to dkReadProfileText and compare the fields of the record that comes back. Two cases
 * call dkNormaliseProfile on a record built by hand. The expected values depend on the item, unit
 * and reward tables that the fixture writes before each test; the last case does without them on
 * purpose.
 */
#include "game/progress/dkProfileCheck.h"

#include <climits>
#include <cstring>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "game/progress/dkProfileFile.h"
#include "game/progress/sProfileRecord.h"
#include "tests/game/progress/profile_fixture.h"
#include "tests/support/game_singletons.h"

namespace {

using dkProfileCheckTest = test::ProfileTest;

// The text of a default profile with some lines replaced.
std::string profileWith(const std::map<int, std::string>& lines)
{
    sProfileRecord defaults;
    defaults.init(0);
    const std::string text = dkProfileText(defaults);
    std::string out;
    std::size_t start = 0;
    for (int line = 0; start < text.size(); ++line) {
        const std::size_t end = text.find('\n', start);
        const auto own = lines.find(line);
        out += own != lines.end() ? own->second : text.substr(start, end - start);
        out += '\n';
        // Relies on the text ending in a newline: npos + 1 would wrap to 0 and the loop would
        // begin again.
        start = end + 1;
    }
    return out;
}

sProfileRecord read(const std::map<int, std::string>& lines)
{
    sProfileRecord profile;
    profile.init(0);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns a record.
    EXPECT_TRUE(dkReadProfileText(profileWith(lines), profile));
    return profile;
}

using Ints = std::vector<int>;

}  // namespace

TEST_F(dkProfileCheckTest, AProfileTheGameWroteComesThroughUnchanged)
{
    sProfileRecord written;
    written.init(2);
    // The upgraded sniper 3032 is owned and its lower level 3031 is not, a state the check must
    // accept.
    written.items[3032] = 1;
    written.items.erase(3031);
    written.slots = {8001, 4011, 3032, 2011, 1101, 6011, 0};  // 6011: a supply used up
    written.clearData = {{11, 333}, {55, 1}};
    written.upgrades.states[201] = 1;
    written.metZombies = {1002, 1001};
    written.medals = {3, 1};
    written.tipIndex = -1;
    sProfileRecord check = written;
    dkNormaliseProfile(check);
    // Comparing the saved texts covers the written fields in one go, including the order of lists
    // such as medals {3, 1}.
    EXPECT_EQ(dkProfileText(check), dkProfileText(written));
}

TEST_F(dkProfileCheckTest, ScalarsAreBroughtIntoRange)
{
    // Out-of-range numbers move to the nearest limit: volume 7.5 becomes 1, and a huge zcoin stops
    // at INT_MAX instead of wrapping. nan counts as 0. tipIndex differs at its two ends: -7 rises
    // to -1, but 99 goes back to 0. For equipExtra, 9999 has no item row and 8001 has one of
    // another kind, so both give 7001.
    const struct {
        int line;
        std::string text;
        std::function<void(const sProfileRecord&)> check;
    } cases[] = {
        {2, "7.5", [](const auto& p) { EXPECT_EQ(p.volEff, 1.0f); }},
        {3, "-1", [](const auto& p) { EXPECT_EQ(p.volBgm, 0.0f); }},
        {3, "nan", [](const auto& p) { EXPECT_EQ(p.volBgm, 0.0f); }},
        {11, "-50", [](const auto& p) { EXPECT_EQ(p.zcoin, 0); }},
        {11, "99999999999999", [](const auto& p) { EXPECT_EQ(p.zcoin, INT_MAX); }},
        {10, "-1", [](const auto& p) { EXPECT_EQ(p.zstarFree, 0); }},
        {15, "-9", [](const auto& p) { EXPECT_EQ(p.zstar, 0); }},
        {20, "99", [](const auto& p) { EXPECT_EQ(p.tipIndex, 0); }},
        {20, "-7", [](const auto& p) { EXPECT_EQ(p.tipIndex, -1); }},
        {20, "14", [](const auto& p) { EXPECT_EQ(p.tipIndex, 14); }},
        {13, "99999999999", [](const auto& p) { EXPECT_EQ(p.reserved13, 2147483647.0f); }},
        {14, "9999", [](const auto& p) { EXPECT_EQ(p.equipExtra, 7001); }},
        {14, "8001", [](const auto& p) { EXPECT_EQ(p.equipExtra, 7001); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.text);
        c.check(read({{c.line, c.text}}));
    }
}

TEST_F(dkProfileCheckTest, ALongNameIsCutAtACharacterBoundary)
{
    std::string name;
    for (int i = 0; i < 100; ++i) {
        name += "\xc3\xa9";  // two bytes each
    }
    const sProfileRecord p = read({{1, name}});
    // The name is 200 bytes long. 126 bytes hold 63 whole characters; an odd length would leave
    // half a character at the end.
    EXPECT_EQ(std::strlen(p.name), 126u);
    EXPECT_EQ(std::string(p.name), name.substr(0, 126));
}

TEST_F(dkProfileCheckTest, ItemsNeedADefinitionAndACount)
{
    const sProfileRecord p = read({{6, "1101:1,9999:5,2011:0,3041:-2,4011:1,5011:1,8001:1,"}});
    // 9999 has no row, and counts of 0 and -2 mean nothing is owned. Default items not listed are
    // absent too, so the line replaces the list rather than adding to it.
    EXPECT_EQ(p.items, (std::map<int, int>{{1101, 1}, {4011, 1}, {5011, 1}, {8001, 1}}));
}

TEST_F(dkProfileCheckTest, SlotsAreFiveToEightEachHoldingSomethingThatFits)
{
    const std::string owned = "1010:1,1101:1,2011:1,3032:1,4011:1,4021:1,5011:1,6011:2,7001:1,8001:1,";
    // Slots 0 to 4 never end up empty: a missing, unowned, repeated or unfitting entry gives way
    // to the slot's default. Slots 5 to 7 become 0 instead, and entries past the eighth are cut.
    // "8001,4021" therefore grows to five entries and keeps 4021 as its hero.
    const struct {
        std::string slots;
        Ints expected;
    } cases[] = {
        {"", {8001, 4011, 3032, 2011, 1101}},  // 3031 is not owned, so its chain's 3032 stands in
        {"8001,4021", {8001, 4021, 3032, 2011, 1101}},
        {"8001,4011,3032,2011,1101,6011,1010,0,1101,1010", {8001, 4011, 3032, 2011, 1101, 6011, 1010, 0}},
        {"8001,3032,3032,2011,1101", {8001, 4011, 3032, 2011, 1101}},  // slot 1 takes heroes only
        {"8001,0,3032,2011,1101", {8001, 4011, 3032, 2011, 1101}},
        {"8001,4011,9999,7001,1101", {8001, 4011, 3032, 2011, 1101}},
        {"8001,4011,3032,2011,3032,2011,4011", {8001, 4011, 3032, 2011, 1101, 0, 0}},
        // Slot 4 falls back to its default, so the later 1101 is a repeat.
        {"8001,4011,3032,2011,2021,1101", {8001, 4011, 3032, 2011, 1101, 0}},
        {"8001,4011,3032,2011,1010,1010", {8001, 4011, 3032, 2011, 1010, 0}},
        // The base camp's and the sniper's slots take their own kind only.
        {"2011,4011,3032,1101,1010", {8001, 4011, 3032, 1101, 1010}},
        {"8001,4011,8001,2011,1101", {8001, 4011, 3032, 2011, 1101}},
        {"3032,4011,2011,1010,1101", {8001, 4011, 3032, 1010, 1101}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("slots " + c.slots);
        const sProfileRecord p = read({{6, owned}, {9, c.slots}});
        EXPECT_EQ(p.slots, c.expected);
    }
}

// The item line lists neither 1101 nor 6011, yet both keep their places, so a missing count alone
// must not clear a slot.
TEST_F(dkProfileCheckTest, ASuppliesSlotOutlivesItsLastUse)
{
    // 6011 and 1101 can be used up in battle; a sniper cannot sit in a unit slot.
    const sProfileRecord p = read({{9, "8001,4011,3031,2011,1101,6011,3031"},
                                   {6, "1010:1,2011:1,3031:1,4011:1,5011:1,7001:1,8001:1,"}});
    EXPECT_EQ(p.slots, (Ints{8001, 4011, 3031, 2011, 1101, 6011, 0}));
}

TEST_F(dkProfileCheckTest, ProgressListsKeepOnlyWhatTheGameKnows)
{
    // Map 99 has a reward row and unit 9101 a unit row, but both are dropped, so a table row alone
    // is not enough. For map 12 the 45 is corrected to 33, while the four-digit 1234 of map 14 is
    // dropped altogether.
    const sProfileRecord p = read({{16, "9,-3,"},
                                   {17, "0,1,7,8,-1,"},
                                   {18, "11:3,12:45,99:1,13:-1,14:1234,21:230,"},
                                   {19, "1001,5555,9101,1001,-1,"},
                                   {8, "101:1,102:7,106:1,999:1,501:1,405:1,"}});
    EXPECT_EQ(p.usedTowers, (Ints{5, 0, 1, 0}));
    EXPECT_EQ(p.cartoons, (Ints{1, 7}));
    EXPECT_EQ(p.clearData, (std::map<int, int>{{11, 3}, {12, 33}, {21, 230}}));
    EXPECT_EQ(p.metZombies, (Ints{1001}));
    // The set keeps its 20 entries although the line names only a few. The unknown 106 adds none,
    // and the 7 given for 102 reads as 0, not as 1.
    EXPECT_EQ(p.upgrades.states.size(), 20u);
    EXPECT_EQ(p.upgrades.states.at(101), 1);
    EXPECT_EQ(p.upgrades.states.at(102), 0);
    EXPECT_EQ(p.upgrades.states.at(405), 1);
    EXPECT_FALSE(p.upgrades.states.contains(106));
    // The pointer must lead into this very record, not into another one it was copied from.
    EXPECT_EQ(p.upgrades.points, &p.zstarFree);
}

TEST_F(dkProfileCheckTest, ABloatedProfileKeepsOnlyWhatTheGameCanHold)
{
    // Lists far longer than the game data can fill, and counts near INT_MAX.
    std::string items = "1101:2147483647,2021:10000,2011:9999,6011:3,";
    std::string met;
    std::string cartoons;
    std::string medals;
    // i = 0 writes 1002 first, which is why the expected order is 1002, 1001: the first mention
    // counts and later repeats are skipped. The medals are all different, so there only the limit
    // of 100 shortens the list.
    for (int i = 0; i < 20000; ++i) {
        items += std::to_string(10000 + i) + ":1,";  // no item has such an id
        met += i % 2 ? "1001," : "1002,";
        cartoons += std::to_string(i % 7 + 1) + ",";
        medals += std::to_string(i) + ",";
    }
    const sProfileRecord p =
        read({{6, items}, {19, met}, {17, cartoons}, {7, medals}, {9, "8001,4011,3031,2011,1101"}});
    EXPECT_EQ(p.items.at(1101), kMaxItemCount);
    EXPECT_EQ(p.items.at(2021), kMaxItemCount);
    EXPECT_EQ(p.items.at(2011), 9999);
    EXPECT_EQ(p.items.size(), 4u);
    EXPECT_EQ(p.metZombies, (Ints{1002, 1001}));
    EXPECT_EQ(p.cartoons, (Ints{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(p.medals.size(), 100u);
    EXPECT_EQ(p.medals.front(), 0);
    // The next save must be small again, or the bloat would return with every load.
    EXPECT_LT(dkProfileText(p).size(), 2000u);
}

TEST_F(dkProfileCheckTest, TextThatIsNoProfileIsRefusedAndChangesNothing)
{
    // These fail by their form: a wrong or empty tag, an entry that is no pair, a pair without a
    // count and one with a second colon. Well-formed values out of range are corrected instead.
    const std::map<int, std::string> broken[] = {
        {{0, "playerdatb"}},
        {{0, ""}},
        {{6, "1101:1,abc,"}},
        {{8, "101"}},
        {{18, "11:3:4,"}},
    };
    for (const auto& lines : broken) {
        sProfileRecord p;
        p.init(1);
        // Set to a value of its own, so that a partly applied read would show.
        p.zcoin = 3;
        EXPECT_FALSE(dkReadProfileText(profileWith(lines), p)) << lines.begin()->second;
        EXPECT_EQ(p.zcoin, 3);
        EXPECT_STREQ(p.name, "Player1");
    }
    sProfileRecord p;
    EXPECT_FALSE(dkReadProfileText("", p));
}

TEST_F(dkProfileCheckTest, MissingLinesReadAsZeroOrKeepTheDefaults)
{
    sProfileRecord p;
    p.init(3);
    // The text ends after the name. The volume and the eight items come from init(3), so a caller
    // must initialise the record before reading into it.
    ASSERT_TRUE(dkReadProfileText("playerdata\nShort\n", p));
    EXPECT_STREQ(p.name, "Short");
    EXPECT_EQ(p.zcoin, 0);
    EXPECT_EQ(p.equipExtra, 7001);
    EXPECT_EQ(p.slots, (Ints{8001, 4011, 3031, 2011, 1101}));
    EXPECT_EQ(p.items.size(), 8u);
    EXPECT_FLOAT_EQ(p.volBgm, 0.659f);
}

TEST(dkProfileCheck, WithoutItemOrUnitTablesIdsAreKept)
{
    // A plain TEST, because the fixture would write the tables. Without tables no id can be told
    // from a wrong one, and dropping the unknown ones would empty the profile.
    test::DataAssets empty;
    test::HeadlessApp app({1280, 720}, empty.root());
    app.platform().setEchoMessageBoxes(false);
    test::resetGameSingletons();
    sProfileRecord p;
    p.init(0);
    p.items[3041] = 1;
    p.slots = {8001, 4011, 3041, 2011, 1101};
    p.metZombies = {1234};
    dkNormaliseProfile(p);
    EXPECT_TRUE(p.items.contains(3041));
    EXPECT_EQ(p.slots[2], 3041);
    EXPECT_EQ(p.metZombies, (Ints{1234}));
    // Done while the app and the asset directory still exist, and so that later tests do not
    // inherit singletons built without tables.
    test::resetGameSingletons();
}
