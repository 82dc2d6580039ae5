/*
 * Forward declarations that let headers name the action types without including them.
 */
#pragma once

namespace eng {

class Action;
class ActionManager;
class FiniteTimeAction;
class ActionInterval;
class ActionInstant;

}  // namespace eng
