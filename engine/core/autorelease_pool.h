#pragma once

#include <cstddef>

namespace eng {

class Ref;

/// The process-wide pool of pending releases. The director drains it after
/// every frame; tests drain it by hand. Main thread only.
class AutoreleasePool {
public:
    static void add(Ref* object);
    /// Keeps `object` alive until the next drain, whoever drops it meanwhile:
    /// for an object that may lose its last owner while its own code is still
    /// on the call stack. Null is ignored.
    static void keepUntilDrained(Ref* object);
    /// Releases every pending object, including those added while draining.
    static void drain();
    static std::size_t pendingCount();
    /// True when `object` has a release pending (tests and debug checks).
    static bool contains(const Ref* object);
};

}  // namespace eng
