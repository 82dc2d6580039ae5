#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/scene/scene.h"

namespace eng {
class Sprite;
class TouchOneByOneListener;
}  // namespace eng
class DKnodeBullet;
class DKtitle;

/// The root scene: shows the logo for a frame, then loads the game data and
/// the animations (the screen is frozen meanwhile, so the logo must already
/// be drawn), opens the title layer and hands over between it and a battle.
class HelloWorld : public eng::Scene {
public:
    /// Autoreleased; nullptr when the scene cannot be initialised.
    [[nodiscard]] static HelloWorld* create();

    ~HelloWorld() override;

    // eng::Node
    bool init() override;
    void onExit() override;

    /// Shows the logo for `seconds` from now instead of a single frame; a
    /// tap or a key ends it early. Only while the logo is still up.
    void setLogoTime(float seconds);
    /// Ends the logo now, if it is still up: the loading starts at once.
    void skipLogo();
    bool isLogoUp() const { return logoHost != nullptr; }

    void onLogoEnd();
    /// Creates the singletons and the title layer.
    void setupIniRes();
    /// Every report the root scene receives: TAG_START_BATTLE from the title
    /// layer, TAG_BATTLE_END from the battle.
    void onSubProc(eng::Ref* sender);

    DKtitle* getTitle() const { return title; }

    /// Saves the profile when one is in play (the world map or a battle is
    /// showing): the app calls it when it quits or goes to the background, so
    /// nothing a player did is lost. On the title menu nothing is saved, since
    /// the profile there may be one whose file was just deleted.
    void saveProfileOnLeave();

protected:
    HelloWorld();

private:
    void runLogoWait(float seconds);

    DKtitle* title = nullptr;
    /// The node the logo's wait runs on (the logo, or this scene without a
    /// logo picture) until the logo has ended; then null.
    eng::Node* logoHost = nullptr;
    eng::RefPtr<eng::TouchOneByOneListener> logoSkip;  // this scene's child: the title layer is never removed
    /// The process-wide bullet pool; each battle mounts it on its stage.
    eng::RefPtr<DKnodeBullet> bulletPool;
};
