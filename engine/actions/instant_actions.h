#pragma once

#include <functional>

#include "engine/actions/action_instant.h"

namespace eng {

/// Calls a function when reached. The function must not outlive what it captures;
/// a member of the node running the action is the common, safe case.
class CallFunc : public ActionInstant {
public:
    [[nodiscard]] static CallFunc* create(std::function<void()> function);
    template <class T>
    [[nodiscard]] static CallFunc* create(T* object, void (T::*member)())
    {
        return create([object, member] { (object->*member)(); });
    }

    // eng::ActionInstant
    [[nodiscard]] CallFunc* clone() const override;

protected:
    void execute() override;

private:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}

    std::function<void()> m_function;
};

/// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    [[nodiscard]] static CallFuncN* create(std::function<void(Node*)> function);
    template <class T>
    [[nodiscard]] static CallFuncN* create(T* object, void (T::*member)(Node*))
    {
        return create([object, member](Node* node) { (object->*member)(node); });
    }

    // eng::ActionInstant
    [[nodiscard]] CallFuncN* clone() const override;

protected:
    void execute() override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : m_function(std::move(function)) {}

    std::function<void(Node*)> m_function;
};

/// Shows, hides or toggles the node through its virtual visibility setter.
class Show : public ActionInstant {
public:
    [[nodiscard]] static Show* create();
    [[nodiscard]] Show* clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    [[nodiscard]] static Hide* create();
    [[nodiscard]] Hide* clone() const override { return create(); }

protected:
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
public:
    [[nodiscard]] static ToggleVisibility* create();
    [[nodiscard]] ToggleVisibility* clone() const override { return create(); }

protected:
    void execute() override;
};

/// Removes the node from its parent; with cleanup (the default) this also
/// stops the node's actions, including the sequence this action belongs to.
class RemoveSelf : public ActionInstant {
public:
    [[nodiscard]] static RemoveSelf* create(bool cleanup = true);
    [[nodiscard]] RemoveSelf* clone() const override { return create(m_cleanup); }

protected:
    void execute() override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

    bool m_cleanup;
};

}  // namespace eng
