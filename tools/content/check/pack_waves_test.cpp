/*
 * Reads the campaign's wave files and checks them against the stage maps, the decorations and the
 * unit table. A wave file begins with a header of fields parted by slashes; each further line is
 * one horde, made of a wave, a route and a list of spawns, with colons between spawns and commas
 * inside them. The first test checks form and references in every file, the second looks for the
 * boss in the last wave, and the third follows the route that stays blocked until an event opens
 * it.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tools/content/check/pack_files.h"
#include "tools/content/check/stage_files_reader.h"

namespace content::check {

namespace {

// Stands where a unit id would in a spawn, but marks the moment a blocked route opens, so it must
// not be looked up among the units.
constexpr int kRouteOpening = 20000;

// Both ends belong to the range, so 4041 and 4140 are bosses while 4040 and 4141 are not.
bool isBoss(int id)
{
    return id >= 4041 && id <= 4140;
}

class ContentPackWaves : public PackTest {
protected:
    // Runs once per test while the fixture is built. Only the ids are kept; the table itself is
    // dropped at the end of the lambda.
    std::set<int> unitIds = [] {
        std::set<int> ids;
        const PackTable units = readPackTable("dat/unit.zip");
        for (std::size_t r = 0; r < units.rows.size(); ++r) {
            ids.insert(units.number(r, "id"));
        }
        return ids;
    }();
};

// Every wave file exists, is complete and can be played to its end: each
// wave is startable (a spawn after tick 0), names only defined zombies on
// declared routes, and sends at most one boss.
TEST_F(ContentPackWaves, EveryStageHasThreePlayableDifficulties)
{
    int files = 0;
    for (const int mapId : campaignMapIds()) {
        const StageMapFile map = readStageMap(mapId);
        // True when some decoration line has "-" as its second cell, which marks a blocked
        // passage. The size is tested first because shorter lines have no such cell.
        const bool opens = !readDecorations(mapId).empty() && [&] {
            for (const DecorationLine& cells : readDecorations(mapId)) {
                if (cells.size() > 1 && cells[1] == "-") {
                    return true;
                }
            }
            return false;
        }();
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            // Map number times 100 plus difficulty: map 15 at difficulty 2 is wavedata1502.
            const int level = mapId * 100 + difficulty;
            SCOPED_TRACE("wavedata" + std::to_string(level));
            const std::vector<std::string> lines =
                readPackLines("dat/wavedata" + std::to_string(level) + ".zip");
            ASSERT_FALSE(lines.empty());
            ++files;
            const std::vector<std::string> header = split(lines[0], '/');
            ASSERT_EQ(header.size(), 8u) << "every level cap must be written";
            const int waves = std::stoi(header[1]);
            EXPECT_GE(waves, 3);
            // The last four header fields are joined as text, so caps of 1, 1, 1 and 0 read
            // "1110". All three difficulties of this map must have them.
            if (mapId == 11) {
                // Any higher cap announces a new tower instead of the tutorial.
                EXPECT_EQ(header[4] + header[5] + header[6] + header[7], "1110");
            }
            std::map<int, float> lastTick;  // by wave
            std::map<int, int> bosses;
            std::set<std::pair<int, int>> hordes;
            bool opened = false;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const std::vector<std::string> cells = split(lines[i], '/');
                ASSERT_EQ(cells.size(), 3u) << lines[i];
                const int wave = std::stoi(cells[0]);
                const int route = std::stoi(cells[1]);
                // Waves count from 0: a header with 10 waves allows 0 to 9.
                EXPECT_LT(wave, waves);
                EXPECT_TRUE(map.routes.count(route)) << "route " << route;
                EXPECT_TRUE(hordes.emplace(wave, route).second) << "second horde for a route";
                // Below any real tick, so a first spawn at tick 0 passes. Each horde starts over,
                // as the order matters only within one line.
                float previous = -1;
                for (const std::string& item : split(cells[2], ':')) {
                    const std::vector<std::string> values = split(item, ',');
                    ASSERT_EQ(values.size(), 3u) << item;
                    const int unit = std::stoi(values[0]);
                    const float tick = std::stof(values[1]);
                    EXPECT_GE(tick, previous) << "spawns out of order: " << item;
                    previous = tick;
                    if (unit == kRouteOpening) {
                        // An opening event makes sense only on a map with a blocked passage. It
                        // does not count as a unit or a boss.
                        EXPECT_TRUE(opens);
                        opened = true;
                    } else {
                        EXPECT_TRUE(unitIds.count(unit)) << "unit " << unit;
                        EXPECT_LT(unit, 9000) << "only zombies walk in waves";
                        // The bool adds 1 for a boss and 0 otherwise, summed over all routes of
                        // the wave.
                        bosses[wave] += isBoss(unit);
                    }
                }
                // Keeps the latest tick of the wave across its routes. Opening events count too,
                // since previous is set before the two kinds are told apart.
                lastTick[wave] = std::max(lastTick[wave], previous);
            }
            for (int wave = 0; wave < waves; ++wave) {
                // A wave without any line is created here with 0 and fails, so gaps in the
                // numbering are found as well.
                EXPECT_GE(lastTick[wave], 1.0f) << "wave " << wave << " could never be started";
                EXPECT_LE(bosses[wave], 1) << "wave " << wave;
            }
            // Works both ways: a map with a blocked passage must open it in every difficulty, and
            // a map without one must not try.
            EXPECT_EQ(opened, opens);
        }
    }
    // 25 maps with three difficulties each; a map absent from the campaign list would otherwise go
    // unseen.
    EXPECT_EQ(files, 75);
    EXPECT_EQ(app.messageBoxCount(), 0u);
}

TEST_F(ContentPackWaves, BossStagesEndWithTheirBoss)
{
    const std::map<int, int> bossOf = {{15, 4041}, {35, 4042}, {45, 4042}, {25, 4041}, {55, 4043}};
    for (const auto& [mapId, boss] : bossOf) {
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            const int level = mapId * 100 + difficulty;
            const std::vector<std::string> lines =
                readPackLines("dat/wavedata" + std::to_string(level) + ".zip");
            ASSERT_FALSE(lines.empty());
            // The last wave is the count less one, kept as text to compare with the cell: a count
            // of 10 gives "9".
            const std::string last = std::to_string(std::stoi(split(lines[0], '/')[1]) - 1);
            bool found = false;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const std::vector<std::string> cells = split(lines[i], '/');
                // The comma closes the id, so a longer number that merely begins with the same
                // digits does not match.
                found |= cells[0] == last && cells[2].find(std::to_string(boss) + ",") != std::string::npos;
            }
            EXPECT_TRUE(found) << level;
        }
    }
}

// The route through a blocked passage carries zombies only once the passage
// is open: in the opening wave after the event, and in the waves after it.
TEST_F(ContentPackWaves, NobodyWalksThroughAPassageBeforeItOpens)
{
    for (const int mapId : {23, 44}) {
        int passageRoute = -1;
        const StageMapFile map = readStageMap(mapId);
        for (const DecorationLine& cells : readDecorations(mapId)) {
            if (cells.size() == 4 && cells[1] == "-") {
                for (const auto& [route, tags] : map.routes) {
                    for (const int tag : tags) {
                        // Finds the route whose tags include the one in the decoration's third
                        // cell; when no tag matches, the earlier value stays.
                        passageRoute = tag == std::stoi(cells[2]) ? route : passageRoute;
                    }
                }
            }
        }
        ASSERT_GE(passageRoute, 0) << mapId;
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            const std::vector<std::string> lines =
                readPackLines("dat/wavedata" + std::to_string(mapId * 100 + difficulty) + ".zip");
            // Higher than any wave in use, so a horde of zombies met before the opening line fails
            // the comparison below.
            int openingWave = 1000;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const std::vector<std::string> cells = split(lines[i], '/');
                const int wave = std::stoi(cells[0]);
                if (std::stoi(cells[1]) != passageRoute) {
                    continue;
                }
                // The first spawn is enough: ticks never go down within a line, so an event in
                // front comes no later than the zombies behind it.
                const std::vector<std::string> first = split(split(cells[2], ':').front(), ',');
                if (std::stoi(first[0]) == kRouteOpening) {
                    openingWave = std::min(openingWave, wave);
                } else {
                    // With the opening in wave 4, a line that starts with zombies is accepted from
                    // wave 5 on.
                    EXPECT_GT(wave, openingWave) << mapId << " wave " << wave;
                }
            }
            // Still 1000 if no line of this route begins with the opening event.
            EXPECT_LT(openingWave, 1000) << mapId;
        }
    }
}

}  // namespace

}  // namespace content::check
