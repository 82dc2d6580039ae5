#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Collects the numbered lines of a user file and writes them encrypted. Lines
/// that were never written are empty. Lines have no length limit.
class DKstrWriter {
public:
    /// Sets line `line` (counted from 0) to `text`, adding empty lines before it
    /// as needed. A negative line is ignored.
    void writeAt(std::string_view text, int line);
    void writeStr(std::string_view text, int line) { writeAt(text, line); }
    /// "%i".
    void writeInt(int value, int line);
    /// "%0.3f".
    void writeFloat(float value, int line);
    /// Every element as "%i," in order; an empty or null vector gives an empty line.
    void writeIntArray(const std::vector<int>* values, int line);
    /// Every pair as "%i:%i," in ascending key order.
    void writeIntIntmap(const std::map<int, int>* values, int line);

    /// Appends a line feed to every line (so a writer is flushed once) and writes
    /// their concatenation as the encrypted file `fileName` of the writable
    /// directory. The old file is replaced only once the new one has been written,
    /// synced and read back; false (old file untouched) otherwise, and false
    /// without touching the disk when there are no lines.
    bool flushEncripted(std::string_view fileName);

    /// The plaintext of the encrypted file at `path` (used as it is when
    /// `absolute`, else inside the writable directory), or nullopt when it is
    /// missing or fails its checks. `expected` is not used. `outPlainLength`
    /// receives the stored plain length once the header has passed its checks.
    [[nodiscard]] static std::optional<std::string> loadEncripted(std::string_view path,
                                                                  bool absolute, int expected,
                                                                  int* outPlainLength);

    const std::vector<std::string>& getItems() const { return m_items; }

private:
    std::vector<std::string> m_items;
};
