#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/touch/touch_event.h"

namespace eng {

/// Base of the two listener kinds. The dispatcher retains a listener while it
/// is registered. Call-backs stored in a listener must not hold a reference to
/// the listener's own node (capture it raw): the node's destructor is what
/// unregisters the listener.
class TouchListener : public Ref {
public:
    enum class Kind { OneByOne, AllAtOnce };

    ~TouchListener() override;

    Kind getKind() const { return m_kind; }
    /// A disabled listener is skipped in every phase but keeps what it claimed.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isRegistered() const { return m_ticket != 0; }

protected:
    explicit TouchListener(Kind kind);

    /// The one of the four call-backs that `phase` goes to, as a copy: a
    /// call-back that replaces itself while it runs finishes as it started.
    template <class Callback>
    static Callback callbackFor(TouchPhase phase, const Callback& began, const Callback& moved,
                                const Callback& ended, const Callback& cancelled)
    {
        switch (phase) {
            case TouchPhase::Began:
                return began;
            case TouchPhase::Moved:
                return moved;
            case TouchPhase::Ended:
                return ended;
            case TouchPhase::Cancelled:
                return cancelled;
        }
        return {};
    }

private:
    friend class TouchDispatcher;

    Kind m_kind;
    bool m_enabled = true;
    // Set by the dispatcher for each registration and cleared on removal; a
    // delivery planned under an older ticket is dropped, which is how removing
    // and re-adding a listener inside a call-back drops the touch in progress.
    std::uint64_t m_ticket = 0;
};

}  // namespace eng
