#pragma once

#include <functional>

namespace eng {
class Node;
}

/// Esc is one rule on every screen: it goes to the window on top, which does
/// what its own way out does (its close button, the answer that backs out of
/// a question, a cartoon's SKIP), or, in a battle with no window open, pauses
/// and resumes it. A window declares that action here; the newest shown,
/// running, unpaused window hears Esc first. An action that returns false
/// lets Esc go on to what lies below.
///
/// `window` keeps the action until it is destroyed; other keys are not its.
void dkOnEscape(eng::Node* window, std::function<bool()> action);
