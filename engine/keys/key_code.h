#pragma once

namespace eng {

/// The keys the game reacts to; a backend maps its own key codes onto these
/// and drops the rest.
enum class KeyCode { Escape, Space, Plus, Minus, Left, Right, Up, Down };

}  // namespace eng
