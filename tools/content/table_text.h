#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/DKstrWriter.h"

namespace content {

/// Builds the text of a game table, wave file or decoration file through the
/// game's own writers (its table writer for tab-separated tables, its line
/// writer for the rest). The game's reader drops empty cells and
/// cells starting with '#' and shifts the rest left, so such a cell would
/// silently corrupt a row: it is refused here instead and listed in errors().
class TableText {
public:
    /// `name` only labels error messages; `separator` splits the cells of a line.
    TableText(std::string name, char separator);

    /// Appends one line made of `cells` joined by the separator.
    void addRow(const std::vector<std::string>& cells);
    /// Appends one line as it is (a stage-map record, a description line).
    void addLine(std::string_view line);
    /// Lines longer than this are refused (the game copies some files line by
    /// line into fixed buffers). 0, the default, means no limit.
    void setMaxLineLength(std::size_t length) { m_maxLineLength = length; }

    /// Every line followed by one line feed; the reader overwrites the last
    /// byte of a file, so the final line feed is the byte it may lose.
    std::string getText() const;
    const std::vector<std::string>& getErrors() const { return m_errors; }
    int getLineCount() const { return m_lineCount; }

private:
    void checkLine(std::string_view line);

    std::string m_name;
    char m_separator;
    DKstrWriter m_writer;  // every line, joined
    std::vector<std::vector<std::string>> m_rows;  // the same lines as cells
    int m_lineCount = 0;
    std::size_t m_maxLineLength = 0;
    std::vector<std::string> m_errors;
};

/// Cell texts in the forms the game's reader parses.
std::string cellInt(int value);
/// The shortest text that reads back as exactly `value`.
std::string cellFloat(float value);
/// "3,5,7," as the game writes integer lists.
std::string cellInts(const std::vector<int>& values);

}  // namespace content
