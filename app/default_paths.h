#pragma once

#include <optional>
#include <string>

namespace rotwatch {

/// The writable directory when none is given: "$XDG_DATA_HOME/rotwatch/",
/// or "$HOME/.local/share/rotwatch/" when XDG_DATA_HOME is unset, empty or
/// not absolute (as the XDG rules say to ignore it then). Nothing when
/// neither variable gives an absolute path. Arguments may be null; the
/// result ends with '/'.
std::optional<std::string> defaultWritableDir(const char* xdgDataHome, const char* home);

/// Adds a trailing '/' when missing.
std::string withTrailingSlash(std::string path);

/// The folder `path` as an absolute, normalised path ending with '/': a
/// relative one is taken from the current folder now, so every later use
/// means the same folder. An empty path is the current folder.
std::string absoluteDir(const std::string& path);

}  // namespace rotwatch
