#pragma once

#include <cstddef>
#include <string_view>

/// Folders of the asset root, by index. Index 11 repeats index 0.
inline constexpr int kResFolderCount = 13;
inline constexpr int kUnitFolder = 0;
inline constexpr int kUiFolder = 1;
inline constexpr int kSoundFolder = 2;
inline constexpr int kMusicFolder = 3;
inline constexpr int kDatFolder = 4;
inline constexpr int kStageFolder = 5;
inline constexpr int kEffectFolder = 6;
inline constexpr int kTowerFolder = 7;
inline constexpr int kBulletFolder = 8;
inline constexpr int kDebrisFolder = 9;
inline constexpr int kFlashFolder = 10;
inline constexpr int kSceneFolder = 12;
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
