/*
 * Collects the lines of a text table, notes whatever the game's reader would misread, and renders
 * the result. Rows are joined into lines and kept as cells too, because tab-separated tables are
 * rendered from cells and other files from lines. A faulty line is still stored, so a caller must
 * look at getErrors() before using the text.
 */
#include "tools/content/table_text.h"

#include <charconv>
#include <utility>

#include "game/data/dkTableWriter.h"

namespace content {

namespace {

// The reader treats a line or cell starting with one of these as a comment.
bool startsLikeComment(std::string_view text)
{
    if (text.empty()) {
        return true;
    }
    const char c = text.front();
    return c == '#' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

}  // namespace

TableText::TableText(std::string name, char separator)
    : m_name(std::move(name)), m_separator(separator)
{
}

void TableText::addRow(const std::vector<std::string>& cells)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string& cell = cells[i];
        if (startsLikeComment(cell) || cell.find(m_separator) != std::string::npos) {
            m_errors.push_back(m_name + " line " + std::to_string(m_lineCount + 1) + " cell " +
                               std::to_string(i) + ": \"" + cell +
                               "\" would be dropped or split by the reader");
        }
        // Tests the index rather than an empty line, so an empty first cell still gets its
        // separator and the columns stay aligned.
        if (i > 0) {
            line.push_back(m_separator);
        }
        line.append(cell);
    }
    addLine(line);
    // addLine has just stored the whole line as a single cell; this puts the real cells in its
    // place.
    m_rows.back() = cells;
}

void TableText::addLine(std::string_view line)
{
    // Must run before the count goes up, since its messages use m_lineCount + 1 as the line
    // number.
    checkLine(line);
    m_writer.writeAt(line, m_lineCount++);
    m_rows.push_back({std::string(line)});
}

void TableText::checkLine(std::string_view line)
{
    if (startsLikeComment(line) || line.find('\n') != std::string_view::npos ||
        line.find('\r') != std::string_view::npos) {
        m_errors.push_back(m_name + " line " + std::to_string(m_lineCount + 1) +
                           " would be skipped or broken by the reader");
    }
    if (m_maxLineLength > 0 && line.size() > m_maxLineLength) {
        m_errors.push_back(m_name + " line " + std::to_string(m_lineCount + 1) + " is longer than " +
                           std::to_string(m_maxLineLength) + " bytes");
    }
}

std::string TableText::getText() const
{
    // The first row goes in as a separate argument from the rest. An empty table takes the path
    // below and gives an empty string.
    if (m_separator == '\t' && !m_rows.empty()) {
        return dkMakeTableText(m_rows.front(), {m_rows.begin() + 1, m_rows.end()});
    }
    std::string text;
    for (const std::string& line : m_writer.getItems()) {
        text.append(line).push_back('\n');
    }
    return text;
}

std::string cellInt(int value)
{
    return std::to_string(value);
}

std::string cellFloat(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

std::string cellInts(const std::vector<int>& values)
{
    DKstrWriter writer;
    writer.writeIntArray(&values, 0);
    return writer.getItems().front();
}

}  // namespace content
