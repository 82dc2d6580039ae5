/*
 * Looks up every path from tableNamedFiles() in the pack, one kind at a time, and reports each
 * missing file under its kind.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

using ContentPackAssetNames = PackTest;

TEST_F(ContentPackAssetNames, EveryFileTheTablesNameExistsOnceItsKindDoes)
{
    for (const auto& [kind, paths] : tableNamedFiles()) {
        const bool started = std::any_of(paths.begin(), paths.end(), [this](const std::string& path) {
            return app.files().isFileExist(path);
        });
        // A kind with no file present is passed over; with one of three present, the other two
        // fail.
        if (!started) {
            continue;
        }
        for (const std::string& path : paths) {
            EXPECT_TRUE(app.files().isFileExist(path)) << kind << ": " << path;
        }
    }
}

}  // namespace

}  // namespace content::check
