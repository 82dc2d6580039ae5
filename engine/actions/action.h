#pragma once

#include <cstdint>

#include "engine/core/ref.h"

namespace eng {

class Node;

/// Something a node does over time. An action runs on one target at a time;
/// `clone()` gives a fresh copy for another run.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Autoreleased copy, not started.
    [[nodiscard]] virtual Action* clone() const = 0;

    /// Binds the action to `target` and resets its progress.
    virtual void startWithTarget(Node* target);
    /// Called once when the action finishes or is removed.
    virtual void stop();
    /// Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

private:
    Node* m_target = nullptr;  // borrowed: the action manager drops the action before its node dies
    int m_tag = kInvalidTag;
};

}  // namespace eng
