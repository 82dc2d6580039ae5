#pragma once

namespace eng {

/// Intrusive reference count. An object starts with one reference owned by
/// whoever called `new`; factories hand that reference to the autorelease pool,
/// so a fresh object lives until the end of the frame unless someone retains it.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Deletes the object when the last reference goes.
    void release();
    /// Hands one reference to the autorelease pool, which releases it when it drains.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;

private:
    unsigned m_refCount = 1;
};

}  // namespace eng
