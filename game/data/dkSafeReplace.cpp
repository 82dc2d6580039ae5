/*
 * Replaces a file by way of a temp file beside it, so that the real path changes only in the final
 * rename. Before each step the optional hook is asked for a fault: Fail takes the same clean-up
 * path as a real error, while Crash returns at once and leaves the temp file where it is. The temp
 * name is fixed for a given path, so two saves of the same path must not overlap.
 */
#include "game/data/dkSafeReplace.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size)
{
    // write may accept only part of the data: if 60 of 100 bytes go through, the next round starts
    // at offset 60 with 40 left.
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the directory entry is on the disk; failing
// here is not fatal because the new file is already complete under its name.
void syncParentDirectory(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The slash is kept so that a file directly under the root gives "/" and not an empty name.
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool dkReplaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                         const std::function<bool(const std::string&)>& verify,
                         const dkSaveFaultHook& faults)
{
    const auto faultAt = [&](dkSaveStep step) {
        return faults ? faults(step) : dkSaveFault::None;
    };
    if (path.empty()) {
        return false;
    }
    const std::string temp = path + ".tmp";
    // Takes the descriptor while it is still open, or -1 once it has been closed, so that it is
    // never closed twice.
    const auto giveUp = [&](int fd) {
        if (fd >= 0) {
            ::close(fd);
        }
        std::remove(temp.c_str());
        return false;
    };

    dkSaveFault fault = faultAt(dkSaveStep::CreateTemp);
    if (fault == dkSaveFault::Crash) {
        return false;
    }
    const int fd = fault == dkSaveFault::Fail
                       ? -1
                       : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return giveUp(fd);
    }

    fault = faultAt(dkSaveStep::WriteTemp);
    if (fault != dkSaveFault::None) {
        // A full disk or a kill mid-write leaves the first part of the bytes.
        (void)writeAll(fd, bytes.data(), bytes.size() / 2);
        ::close(fd);
        return fault == dkSaveFault::Crash ? false : giveUp(-1);
    }
    if (!writeAll(fd, bytes.data(), bytes.size())) {
        return giveUp(fd);
    }

    fault = faultAt(dkSaveStep::SyncTemp);
    if (fault == dkSaveFault::Crash) {
        ::close(fd);
        return false;
    }
    // The sync has to come before the rename; otherwise a power loss could leave the new name
    // pointing at data that never reached the disk.
    if (fault == dkSaveFault::Fail || ::fsync(fd) != 0) {
        return giveUp(fd);
    }

    fault = faultAt(dkSaveStep::CloseTemp);
    if (fault == dkSaveFault::Crash) {
        ::close(fd);
        return false;
    }
    // close runs first in the condition, so the descriptor is released even when a failure is
    // injected. It counts as closed from here on, whatever close returned.
    if (::close(fd) != 0 || fault == dkSaveFault::Fail) {
        return giveUp(-1);
    }

    fault = faultAt(dkSaveStep::VerifyTemp);
    if (fault == dkSaveFault::Crash) {
        return false;
    }
    if (fault == dkSaveFault::Fail || (verify && !verify(temp))) {
        return giveUp(-1);
    }

    fault = faultAt(dkSaveStep::ReplaceFile);
    if (fault == dkSaveFault::Crash) {
        return false;
    }
    // The temp file sits in the same directory, which lets rename swap the name in one step
    // instead of crossing file systems.
    if (fault == dkSaveFault::Fail || std::rename(temp.c_str(), path.c_str()) != 0) {
        return giveUp(-1);
    }
    syncParentDirectory(path);
    return true;
}
