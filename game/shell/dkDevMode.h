#pragma once

namespace eng {
class Widget;
}  // namespace eng

/// Developer mode: the app's --dev flag. The cheat and editor aids (reveal
/// every location, show every tower, the test notice, deleting unit edits)
/// are for the people who make the game; players never see them.
bool dkIsDevMode();
void dkSetDevMode(bool on);

/// Hides a developer control, and keeps it from taking taps, unless the game
/// runs in developer mode. A null widget is ignored.
void dkHideUnlessDev(eng::Widget* widget);
