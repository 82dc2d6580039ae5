/*
 * Checks that the pack holds each file its tables name, and carries on after a miss so that one
 * run lists them all by kind.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

using ContentPackAssetNames = PackTest;

TEST_F(ContentPackAssetNames, EveryFileTheTablesNameExists)
{
    for (const auto& [kind, paths] : tableNamedFiles()) {
        for (const std::string& path : paths) {
            EXPECT_TRUE(app.files().isFileExist(path)) << kind << ": " << path;
        }
    }
}

}  // namespace

}  // namespace content::check
