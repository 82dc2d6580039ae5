#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"
#include "engine/actions/finite_time_action.h"
#include "engine/core/ref_ptr.h"

namespace eng {

/// Runs its actions one after another. When one ends, the next starts in the
/// same frame with the time left over, so instant actions run the moment the
/// sequence reaches them.
class Sequence : public FiniteTimeAction {
public:
    /// Null entries are skipped; an empty list gives an action that ends at once.
    [[nodiscard]] static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    [[nodiscard]] static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    // eng::Action
    [[nodiscard]] Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return m_index >= m_actions.size(); }
    // eng::FiniteTimeAction
    float advance(float dt) override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::size_t m_index = 0;
};

/// Runs its actions together; ends when the longest ends.
class Spawn : public FiniteTimeAction {
public:
    [[nodiscard]] static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    [[nodiscard]] static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    // eng::Action
    [[nodiscard]] Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return m_done; }
    // eng::FiniteTimeAction
    float advance(float dt) override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    bool m_done = false;
};

/// Runs an action `times` times in a row.
class Repeat : public FiniteTimeAction {
public:
    [[nodiscard]] static Repeat* create(FiniteTimeAction* action, unsigned times);

    // eng::Action
    [[nodiscard]] Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return m_count >= m_times; }
    // eng::FiniteTimeAction
    float advance(float dt) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times;
    unsigned m_count = 0;
};

/// Runs an action again and again; never done.
class RepeatForever : public Action {
public:
    /// nullptr when `action` is null.
    [[nodiscard]] static RepeatForever* create(FiniteTimeAction* action);

    // eng::Action
    [[nodiscard]] RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(FiniteTimeAction* action) : m_inner(action) {}

    RefPtr<FiniteTimeAction> m_inner;
};

}  // namespace eng
