#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// Splits table text into cells and reads them back typed. One parser holds the
/// lines of a table, a second one the cells of a row. Every reader error is shown
/// in an "ERROR" message box and reading goes on with what it has.
class DKstrParser {
public:
    /// Splits `text` (up to its first zero byte) at every `separator`. A piece
    /// that is empty or starts with tab, line feed, form feed, carriage return or
    /// '#' is dropped when `skipEmpty` is set and kept as "" otherwise; one
    /// trailing line feed, form feed or carriage return is cut from each piece.
    /// False only for an empty text, which leaves the cells as they were.
    bool parse(std::string_view text, char separator, bool skipEmpty);
    /// Parses a plain table file, or the entry "<base>.txt" of a password
    /// archive when the path ends in ".zip". False when the file is missing,
    /// unreadable or empty.
    bool parseFromFile(std::string_view path, char separator, bool skipEmpty);
    /// Parses the plaintext of an encrypted user file at an absolute path; false
    /// when it is missing or fails its checks.
    bool parseFromAESFile(std::string_view path, char separator, bool skipEmpty);
    /// parseFromAESFile of a file in the writable directory.
    bool parseFromUserFileEncripted(std::string_view name, char separator, bool skipEmpty);

    /// Builds the column index from the first cell (column names separated by
    /// tabs; a repeated name keeps its last position). Always true.
    bool make_tsv_idx();
    /// The position of a column; a name missing from the index is reported and
    /// gives 0.
    int idx(std::string_view columnName) const;

    /// The cell's text, owned by the parser and valid until the next parse;
    /// nullptr beyond the last cell.
    const char* getStrAt(int i) const;
    /// The cell read as a decimal integer (clamped to the int range), or
    /// `fallback` beyond the last cell.
    int getIntAt(int i, int fallback) const;
    /// The cell read as a float, or `fallback` beyond the last cell.
    float getFloatAt(int i, float fallback) const;
    /// Replaces `out` by the comma-separated integers of the cell; false (and
    /// `out` untouched) beyond the last cell.
    bool getIntArrayAt(int i, std::vector<int>& out) const;
    /// Stores the comma-separated integers of the cell into out[0..capacity);
    /// every value beyond the capacity is reported. False beyond the last cell.
    bool getIntArrayAt(int i, int* out, int capacity) const;
    /// Replaces `out` by the "key:value," pairs of the cell. A piece that is not
    /// a pair is reported and stops the reading with false, keeping the pairs
    /// before it. False (and `out` untouched) beyond the last cell.
    bool getIntIntMapAt(int i, std::map<int, int>& out) const;

    /// Reads a description file: a title line, then blocks that each start with
    /// a line "*<id>" followed by the lines of its text. Always true.
    bool loadDescFile(std::string_view path, std::map<int, std::string>& out);
    /// loadDescFile over text in memory; `fileName` only names it in messages.
    bool loadDescText(std::string_view text, std::string_view fileName,
                      std::map<int, std::string>& out);
    /// Reads a UI text file: a title line, then "key<TAB>text" lines where '|'
    /// stands for a line feed in both parts. Always true.
    bool loadUiTextFile(std::string_view path, std::map<std::string, std::string>& out);
    /// loadUiTextFile over text in memory; `fileName` only names it in messages.
    bool loadUiText(std::string_view text, std::string_view fileName,
                    std::map<std::string, std::string>& out);

    const std::vector<std::string>& getItems() const { return m_items; }
    int getCount() const { return static_cast<int>(m_items.size()); }
    /// Byte length of the data last loaded by parseFromFile.
    int getDataSize() const { return m_dataSize; }

    /// Appends every non-empty token of `text` between separators; `out` is not cleared.
    static void splitString(std::string_view text, char separator, std::vector<std::string>& out);
    /// True when every character is a digit 0-9 (so also for an empty text).
    static bool isINT(std::string_view text);
    /// Leading decimal digits with an optional sign after leading white space,
    /// 0 when there are none; values beyond the int range are clamped.
    static int toInt(std::string_view text);
    /// The leading decimal number, narrowed to float: out-of-range values are
    /// clamped to the largest finite float and NaN reads as 0.
    static float toFloat(std::string_view text);

private:
    /// The ','-separated pieces of cell `i`; false, with `out` untouched, when
    /// there is no such cell.
    bool getPiecesAt(int i, std::vector<std::string>& out) const;
    void fillDescMap(std::string_view fileName, std::map<int, std::string>& out) const;
    void fillUiTextMap(std::string_view fileName, std::map<std::string, std::string>& out) const;

    std::vector<std::string> m_items;
    std::map<std::string, int, std::less<>> m_index;
    int m_dataSize = 0;
};
