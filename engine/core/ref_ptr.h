#pragma once

#include <cstddef>
#include <utility>

namespace eng {

/// Holds one reference to a reference-counted object (T derives from eng::Ref).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : m_object(other.get())
    {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other)
    {
        reset(other.m_object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            releaseObject();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        reset(object);
        return *this;
    }

    /// Retains the new object before releasing the old one, so resetting to
    /// the object already held is safe.
    void reset(T* object = nullptr)
    {
        if (object) {
            object->retain();
        }
        releaseObject();
        m_object = object;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const { return m_object == other.m_object; }
    bool operator==(const T* other) const { return m_object == other; }

private:
    void retainObject()
    {
        if (m_object) {
            m_object->retain();
        }
    }
    void releaseObject()
    {
        if (T* old = std::exchange(m_object, nullptr)) {
            old->release();
        }
    }

    T* m_object = nullptr;
};

/// Hands a factory's freshly made object to the autorelease pool and returns
/// it, for a `create` with no second construction step.
template <class T>
[[nodiscard]] T* autoreleased(T* object)
{
    object->autorelease();
    return object;
}

/// Creates through `T::create(args...)`-style factories: allocates, runs the
/// second construction step, autoreleases. Returns nullptr when init fails.
template <class T, class Init>
[[nodiscard]] T* createAutoreleased(T* object, Init&& init)
{
    if (object && init(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace eng
