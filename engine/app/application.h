#pragma once

namespace eng {

/// Colour, depth and stencil bits the game asks of its drawing surface, and
/// whether it wants multisampling. A backend that draws without such a
/// surface accepts and ignores them.
struct ContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    bool multisampling = false;
};

/// The game's side of the application's life cycle. The backend owns the
/// window and the frame loop and calls these on the main thread.
class Application {
public:
    virtual ~Application() = default;

    /// Asked once, before the window exists.
    virtual ContextAttributes getContextAttributes() const { return {}; }
    /// The window and the engine's services exist; run the first scene.
    /// False ends the run at once.
    virtual bool didFinishLaunching() = 0;
    /// The window was hidden or minimised (the device's "background").
    virtual void didEnterBackground() = 0;
    /// The window is shown again.
    virtual void willEnterForeground() = 0;
};

}  // namespace eng
