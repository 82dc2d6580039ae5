#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

/// The steps of a safe save, in the order they run.
enum class dkSaveStep {
    CreateTemp,  // open "<path>.tmp", truncating a leftover one
    WriteTemp,
    SyncTemp,
    CloseTemp,
    VerifyTemp,  // read the temp file back and compare
    ReplaceFile,  // rename the temp file over the real one
};

/// What an injected fault does to a step: nothing, make it fail the way the
/// system would report it (a write stops halfway), or stop the save dead at
/// that point without any clean-up, as if the process had been killed.
enum class dkSaveFault { None, Fail, Crash };

/// Asked before every step; tests use it to break a save at a chosen point.
using dkSaveFaultHook = std::function<dkSaveFault(dkSaveStep)>;

/// Replaces the file at `path` with `bytes` so that the old file survives
/// anything short of success: the bytes go to "<path>.tmp", are synced, closed
/// and checked by `verify` (given the temp file's path), and only then replace
/// `path` in one rename, after which the directory is synced too. True only
/// when every step succeeded. A failed step removes the temp file; a leftover
/// one from an interrupted save is simply overwritten by the next, and readers
/// never look at it. On failure `whyFailed`, when given, receives what went
/// wrong in words for the player, naming the file ("cannot create
/// /dir/playerdat1.txt.tmp: Permission denied").
[[nodiscard]] bool dkReplaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                                       const std::function<bool(const std::string&)>& verify,
                                       const dkSaveFaultHook& faults = {},
                                       std::string* whyFailed = nullptr);
