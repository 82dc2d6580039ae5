/*
 * Throws arbitrary bytes at the table code, first in memory under several separator and
 * empty-field settings, then as a file on disk that the table check is given by path. One static
 * environment lasts for the whole process, so a run only clears the recorded messages and rewrites
 * its table file. Results are not compared; a run fails only when the code under test crashes or a
 * sanitizer stops it.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/files/file_utils.h"
#include "game/data/DKgamedata.h"
#include "game/data/DKstrParser.h"

namespace {

// Message boxes are recorded, not shown; the fuzzer clears them every run.
struct Environment {
    Environment()
        : dir((std::filesystem::temp_directory_path() /
               ("rotwatch-table-fuzz-" + std::to_string(::getpid())))
                  .string()),
          files(dir, dir)
    {
        platform.setEchoMessageBoxes(false);
        std::filesystem::create_directories(dir);
    }
    // Declared before `files`, because members are built in this order and `files` is constructed
    // from `dir`.
    std::string dir;
    eng::headless::HeadlessPlatform platform;
    eng::FileUtils files;
};

void readEveryCell(DKstrParser& table)
{
    table.make_tsv_idx();
    for (int r = 1; r < table.getCount(); ++r) {
        DKstrParser row;
        if (!row.parse(table.getStrAt(r), '\t', true)) {
            continue;
        }
        std::vector<int> values;
        std::map<int, int> pairs;
        int fixed[3];
        // Runs one step past the last field, so the getters also meet an index that is out of
        // range.
        for (int i = 0; i <= row.getCount(); ++i) {
            (void)row.getIntAt(i, 0);
            (void)row.getFloatAt(i, 0.0f);
            row.getIntArrayAt(i, values);
            row.getIntArrayAt(i, fixed, 3);
            row.getIntIntMapAt(i, pairs);
        }
        (void)table.idx("id");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Environment env;
    env.platform.clearMessageBoxes();
    if (size == 0) {
        return 0;
    }
    // The first byte picks which loader reads the rest as its table.
    static const char* const kTables[] = {"unit.txt",         "bullets.txt",    "tower.txt",
                                          "item.txt",         "unit_pc_ex.txt", "reward_dat.txt",
                                          "desc_item_en.txt", "desc_ui_kr.txt"};
    // Eight names, so a first byte of 10 gives 10 % 8 = 2, tower.txt.
    const char* table = kTables[data[0] % (sizeof kTables / sizeof kTables[0])];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    DKstrParser parser;
    // One parser serves all six combinations, so a parse also has to replace what the previous one
    // left.
    for (const char separator : {'\n', '\t', ','}) {
        for (const bool skipEmpty : {true, false}) {
            if (parser.parse(text, separator, skipEmpty)) {
                readEveryCell(parser);
            }
        }
    }
    std::map<int, std::string> descs;
    std::map<std::string, std::string> ui;
    parser.loadDescText(text, "fuzz", descs);
    parser.loadUiText(text, "fuzz", ui);

    const std::string path = env.dir + "/" + table;
    {
        // The inner scope closes the stream, which flushes the bytes before checkTable is given
        // the path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    (void)DKgamedata::checkTable(path);
    return 0;
}
