#include "game/data/dkSafeReplace.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

constexpr const char* kReplaceFailure = "cannot replace";

}  // namespace

bool dkReplaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                         const std::function<bool(const std::string&)>& verify,
                         const dkSaveFaultHook& faults, std::string* whyFailed)
{
    const auto faultAt = [&](dkSaveStep step) {
        const dkSaveFault fault = faults ? faults(step) : dkSaveFault::None;
        if (fault != dkSaveFault::None) {
            errno = EIO;  // what an injected failure reports, as a failing disk would
        }
        return fault;
    };
    const auto explain = [&](const char* what, const std::string& file, bool withErrno) {
        if (whyFailed) {
            *whyFailed = std::string(what) + " " + file;
            if (withErrno) {
                whyFailed->append(": ").append(std::strerror(errno));
            }
        }
    };
    if (path.empty()) {
        explain("no file name for the save", "", false);
        return false;
    }
    const std::string temp = path + ".tmp";
    // Takes errno's reason first: closing and removing may change it.
    const auto giveUp = [&](int fd, const char* what, bool withErrno = true) {
        explain(what, what == kReplaceFailure ? path : temp, withErrno);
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
        return giveUp(fd, "cannot create");
    }

    fault = faultAt(dkSaveStep::WriteTemp);
    if (fault != dkSaveFault::None) {
        // A full disk or a kill mid-write leaves the first part of the bytes.
        (void)writeAll(fd, bytes.data(), bytes.size() / 2);
        ::close(fd);
        return fault == dkSaveFault::Crash ? false : giveUp(-1, "cannot write");
    }
    if (!writeAll(fd, bytes.data(), bytes.size())) {
        return giveUp(fd, "cannot write");
    }

    fault = faultAt(dkSaveStep::SyncTemp);
    if (fault == dkSaveFault::Crash) {
        ::close(fd);
        return false;
    }
    if (fault == dkSaveFault::Fail || ::fsync(fd) != 0) {
        return giveUp(fd, "cannot write to the disk");
    }

    fault = faultAt(dkSaveStep::CloseTemp);
    if (fault == dkSaveFault::Crash) {
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0 || fault == dkSaveFault::Fail) {
        return giveUp(-1, "cannot finish writing");
    }

    fault = faultAt(dkSaveStep::VerifyTemp);
    if (fault == dkSaveFault::Crash) {
        return false;
    }
    if (fault == dkSaveFault::Fail || (verify && !verify(temp))) {
        return giveUp(-1, "the written file did not read back:", false);
    }

    fault = faultAt(dkSaveStep::ReplaceFile);
    if (fault == dkSaveFault::Crash) {
        return false;
    }
    if (fault == dkSaveFault::Fail || std::rename(temp.c_str(), path.c_str()) != 0) {
        return giveUp(-1, kReplaceFailure);
    }
    syncParentDirectory(path);
    return true;
}
