/*
 * Provides actions whose whole effect happens in execute: calling a function, changing the node's
 * visibility or detaching the node from its parent. The create methods return autoreleased
 * objects, and the actions that work on a node do nothing when there is no target.
 */
#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace eng {

namespace {

template <class T, class... Args>
T* autoreleased(Args&&... args)
{
    T* action = new T(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}

}  // namespace

CallFunc* CallFunc::create(std::function<void()> function)
{
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const
{
    // Copies the std::function: values it captured by copy are duplicated, while objects captured
    // by pointer are shared with the clone.
    return create(m_function);
}

void CallFunc::execute()
{
    // Calling an empty std::function would throw, so a missing function is skipped.
    if (m_function) {
        auto function = m_function;  // the call may destroy this action
        function();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    auto* action = new CallFuncN(std::move(function));
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::clone() const
{
    return create(m_function);
}

void CallFuncN::execute()
{
    if (m_function && getTarget()) {
        auto function = m_function;
        function(getTarget());
    }
}

Show* Show::create()
{
    return autoreleased<Show>();
}

void Show::execute()
{
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

Hide* Hide::create()
{
    return autoreleased<Hide>();
}

void Hide::execute()
{
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

ToggleVisibility* ToggleVisibility::create()
{
    return autoreleased<ToggleVisibility>();
}

void ToggleVisibility::execute()
{
    if (Node* target = getTarget()) {
        target->setVisible(!target->isVisible());
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new RemoveSelf(cleanup);
    action->autorelease();
    return action;
}

// The removal has to stay the last statement, as it can stop and release this action.
void RemoveSelf::execute()
{
    if (Node* target = getTarget()) {
        target->removeFromParentAndCleanup(m_cleanup);
    }
}

}  // namespace eng
