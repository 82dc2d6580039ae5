/*
 * Keeps the target pointer from start to stop, without owning the node.
 */
#include "engine/actions/action.h"

namespace eng {

void Action::startWithTarget(Node* target)
{
    m_target = target;
}

void Action::stop()
{
    m_target = nullptr;
}

}  // namespace eng
