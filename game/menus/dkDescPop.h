#pragma once

class DKmsgPop;

namespace eng {
class Node;
class Widget;
}  // namespace eng

/// The description bubble that tower and upgrade screens show for a tapped
/// button, kept as `window`'s child tagged `tag`.
///
/// A pop already showing for `button` is kept (and returned); any other child
/// with that tag, or a pop that is closing, is removed first. The new pop (no
/// catcher, transparent, font size 30, z-order `kPopupZOrder`) remembers `button` in its
/// user data and is pushed off the button by half its height plus 60, below
/// it when the button is in the upper part of the screen (y above 384), above
/// it otherwise, and then kept inside the screen. Returns the pop, or nullptr
/// when there is no window or button.
/// With `bounds`, the pop is kept inside that widget's box (the window's
/// body) rather than only inside the screen.
DKmsgPop* dkShowDescPop(eng::Node* window, eng::Widget* button, const char* text, int tag,
                        const eng::Widget* bounds = nullptr);

/// Closes `window`'s description pop tagged `tag` with its closing animation;
/// false when there is none.
bool dkCloseDescPop(eng::Node* window, int tag);
