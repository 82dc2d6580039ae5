/*
 * Times the table and user-file code on text generated in memory, so no table file has to be on
 * disk. One table generator feeds two benchmarks: one splits the text into lines and indexes the
 * columns, the other parses it and goes on to build unit definitions. The third encodes and
 * decodes a block of plain text. Inputs are prepared before each timed loop, and throughput is set
 * after it.
 */
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/backends/headless/headless_platform.h"
#include "game/data/DKgamedata.h"
#include "game/data/DKstrParser.h"
#include "game/data/dkTableWriter.h"
#include "game/data/dkUserFile.h"

namespace {

// A unit table about ten times the size of the shipped one.
std::string unitTableText(int rows)
{
    // Every row has 22 cells in the order of the header names below; a column added to one must be
    // added to the other at the same place. Ids start at 1000 and are distinct.
    std::vector<std::vector<std::string>> cells;
    for (int i = 0; i < rows; ++i) {
        cells.push_back({"zom" + std::to_string(i),
                         std::to_string(1000 + i),
                         "zom1",
                         "1",
                         "0",
                         "1",
                         "30",
                         "10",
                         "5",
                         "0",
                         "40",
                         "1",
                         "1",
                         "0",
                         "2",
                         "1",
                         "1",
                         "0",
                         "zdead",
                         "zshow",
                         "zboom1",
                         "1,1001,1002,0"});
    }
    return dkMakeTableText(
        {"name",    "id",        "filename",   "aniFPS",   "TypeEx",   "Immune",
         "spd",     "hp",        "score",      "bulletId", "atkRange", "p_def",
         "m_def",   "timeout",   "n_zom_hold", "base_dmg", "atk",      "actionsnd",
         "deadsnd", "showupsnd", "deadani",    "spawner"},
        cells);
}

void BM_ParseTableLines(benchmark::State& state)
{
    const std::string text = unitTableText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DKstrParser table;
        table.parse(text, '\n', true);
        table.make_tsv_idx();
        benchmark::DoNotOptimize(table.getCount());
    }
    // Counts the whole text once per iteration, header included.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTableLines)->Arg(200)->Arg(2000);

void BM_LoadUnitTable(benchmark::State& state)
{
    // Lives for the whole function, so it is still there when the game data is reset at the end.
    eng::headless::HeadlessPlatform platform;
    platform.setEchoMessageBoxes(false);
    DKgamedata& data = DKgamedata::ref();
    const std::string text = unitTableText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DKstrParser table;
        table.parse(text, '\n', true);
        // A new map for each pass, so the rows go into an empty map each time; parsing is part of
        // the measured time too.
        std::map<int, sUnitdef> units;
        data.loadUnitdef(table, units);
        benchmark::DoNotOptimize(units.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    DKgamedata::resetForTests();
}
BENCHMARK(BM_LoadUnitTable)->Arg(200)->Arg(2000);

void BM_UserFileRoundTrip(benchmark::State& state)
{
    const std::string plain(static_cast<std::size_t>(state.range(0)), 'p');
    const std::string key = "0123456789abcdef";
    dkIv iv{};
    // A constant IV keeps the input identical in each iteration.
    iv.fill(7);
    for (auto _ : state) {
        const auto file = dkEncodeUserFile(plain, key, iv);
        const auto back = dkDecodeUserFile(*file, key);
        benchmark::DoNotOptimize(back->size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UserFileRoundTrip)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
