#pragma once

namespace eng {

/// The process-wide "current" instance of a class the app creates once and
/// reaches through `T::get()` (director, audio engine, caches): the newest one
/// alive. Its constructor claims the slot and its destructor releases it at the
/// point it chooses. Releasing clears the slot only while the instance still
/// holds it, so an older instance dying after a newer one took over does not
/// leave the newer one unreachable. Main thread only.
template <class T>
class CurrentInstance {
public:
    static T* get() { return s_current; }
    static void claim(T* instance) { s_current = instance; }
    static void release(const T* instance)
    {
        if (s_current == instance) {
            s_current = nullptr;
        }
    }

private:
    static inline T* s_current = nullptr;
};

}  // namespace eng
