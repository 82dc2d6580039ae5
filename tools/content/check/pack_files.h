#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/headless_app.h"

namespace content::check {

/// The generated pack's folder, ending with '/'.
std::string packRoot();

/// A table of the pack read through the game's parser: the header's column
/// positions and every row's cells, split at `separator` as the game splits them.
struct PackTable {
    std::map<std::string, int> columns;
    std::vector<std::vector<std::string>> rows;  // data rows, header excluded
    bool read = false;

    /// The cell of `column` in `row`, or "" when the row is too short.
    std::string cell(std::size_t row, const std::string& column) const;
    int number(std::size_t row, const std::string& column) const;
    float decimal(std::size_t row, const std::string& column) const;
};

/// Reads "dat/<base>.zip" (or any pack path ending in ".zip") like the game:
/// lines skipping comments, cells split at `separator`.
PackTable readPackTable(std::string_view path, char separator = '\t');
/// The whole text of a pack archive's entry, or nullopt.
std::optional<std::string> readPackText(std::string_view path);
/// The lines of a pack archive as the game keeps them (comments skipped).
std::vector<std::string> readPackLines(std::string_view path);
/// The files the tables name (armatures, sounds, icons, stage pictures), in
/// groups of one kind, e.g. "unit armatures" -> {"unitccs/unit_zom_adam.zip", ...}.
std::map<std::string, std::set<std::string>> tableNamedFiles();
/// Splits like the game's splitString: empty pieces are dropped.
std::vector<std::string> split(std::string_view text, char separator);

/// Every pack test runs over the generated pack with a headless engine whose
/// message boxes are counted.
class PackTest : public ::testing::Test {
protected:
    PackTest() : app({1280, 720}, packRoot()) {}

    test::HeadlessApp app;
};

}  // namespace content::check
