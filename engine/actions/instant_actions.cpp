/*
 * Actions that do their whole work in one execute call: run a callback, change the node's
 * visibility or remove the node. Those that need the node do nothing without a target.
 */
#include "engine/actions/instant_actions.h"

#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function)
{
    return autoreleased(new CallFunc(std::move(function)));
}

CallFunc* CallFunc::clone() const
{
    return create(m_function);
}

void CallFunc::execute()
{
    // Invoking an empty std::function would throw, so an empty one makes this a no-op.
    if (m_function) {
        auto function = m_function;  // the call may destroy this action
        function();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return autoreleased(new CallFuncN(std::move(function)));
}

CallFuncN* CallFuncN::clone() const
{
    return create(m_function);
}

void CallFuncN::execute()
{
    if (m_function && getTarget()) {
        // Copied for the same reason as in CallFunc: the callable must stay alive while it runs,
        // even if this action is destroyed.
        auto function = m_function;
        function(getTarget());
    }
}

Show* Show::create()
{
    return autoreleased(new Show);
}

void Show::execute()
{
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

Hide* Hide::create()
{
    return autoreleased(new Hide);
}

void Hide::execute()
{
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

ToggleVisibility* ToggleVisibility::create()
{
    return autoreleased(new ToggleVisibility);
}

void ToggleVisibility::execute()
{
    if (Node* target = getTarget()) {
        target->setVisible(!target->isVisible());
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return autoreleased(new RemoveSelf(cleanup));
}

void RemoveSelf::execute()
{
    if (Node* target = getTarget()) {
        // Keep this as the last step, since cleanup also stops this action.
        target->removeFromParentAndCleanup(m_cleanup);
    }
}

}  // namespace eng
