#pragma once

#include <functional>
#include <string>
#include <string_view>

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

/// Writes `plaintext` as the encrypted user file at `path` so that the old file
/// survives anything short of success: the bytes go to "<path>.tmp", are synced
/// and read back, and only then replace `path` in one rename. True only when
/// the file at `path` now holds exactly `plaintext`. A failed step removes the
/// temp file; a leftover one from an interrupted save is simply overwritten by
/// the next, and readers never look at it.
[[nodiscard]] bool dkSaveUserFile(const std::string& path, std::string_view plaintext,
                                  const dkSaveFaultHook& faults = {});
