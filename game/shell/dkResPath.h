#pragma once

#include <cstddef>
#include <string_view>

/// Folders of the asset root, by index. Index 11 repeats index 0.
inline constexpr int kResFolderCount = 13;
inline constexpr std::size_t kPathBufferSize = 1024;

/// The folder name for an index, or "" when the index is out of range.
const char* dkResFolder(int index);

/// The process-wide buffer that paths and composed texts are written into.
/// Its content is valid until the next write; main thread only.
char* dkPathBuffer();

/// Replaces the buffer's content with `text`, cut at 1023 bytes.
/// Returns false when the text had to be cut.
bool dkSetPathBuffer(std::string_view text);

/// Writes "folder/name" into the shared path buffer and returns the buffer.
/// An unknown folder index gives just the name.
const char* dkResPath(int folder, std::string_view name);
