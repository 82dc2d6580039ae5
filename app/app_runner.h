#pragma once

#include <chrono>

namespace rotwatch {

struct AppOptions;

/// Runs the game as `options` say, from checking the pack to tearing the
/// services down; returns the process's exit code (0 done, 1 the game or its
/// window could not start or an output could not be written, 2 no content
/// pack, no writable directory or a bad script). `started` is when the
/// process began, for --measure-startup.
int runApp(const AppOptions& options, std::chrono::steady_clock::time_point started);

}  // namespace rotwatch
