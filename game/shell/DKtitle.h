#pragma once

#include "engine/scene/layer.h"
#include "game/shell/sReport.h"

/// The layer that shows either the title menu or the world map with its map
/// menu, and hands a battle start up to its owner. Screens are rebuilt one
/// frame after the report that asked for it, because the reporting window is
/// still on the call stack and would be freed under its own feet.
class DKtitle : public eng::Layer {
public:
    /// `tag` is TAG_TITLE or TAG_WORLD_MAP. Autoreleased; nullptr on failure.
    [[nodiscard]] static DKtitle* create(int tag, const sReport& report);

    ~DKtitle() override;

    // eng::Node
    /// The screens place themselves; the world map's location preview then
    /// goes back onto the map menu's frame for it.
    void onViewResized(const eng::Size& oldSize, const eng::Size& newSize) override;

    bool init(int tag, const sReport& report);
    /// TAG_WORLD_MAP shows the world map, TAG_TITLE the title menu; any other
    /// value says so in an "ERROR" box and shows the title menu.
    void start(int tag);
    /// Replace the layer's children with one screen, at once.
    void showTitle();
    void showWorldMap();
    /// The title menu's reports: TAG_TITLE_DONE opens the world map.
    void onBtn(eng::Ref* sender);
    /// The map menu's and world map's reports: TAG_START_BATTLE empties the
    /// layer and reports with the own tag TAG_START_BATTLE; TAG_BACK_TO_TITLE
    /// shows the title menu.
    void onWorldMapBtn(eng::Ref* sender);

    const sReport& getReport() const { return report; }

    /// The screen of kind T shown now (DKtitleMenu, DKworldmap, DKmapmenu), or nullptr.
    template <class T>
    T* findScreen() const
    {
        for (eng::Node* child : getChildren()) {
            if (auto* screen = dynamic_cast<T*>(child)) {
                return screen;
            }
        }
        return nullptr;
    }

protected:
    DKtitle();

    using eng::Layer::init;

private:
    enum class Pending { None, WorldMap, Title, Battle };

    void defer(Pending next);
    void onDeferred(float dt);

    sReport report;
    Pending pending = Pending::None;
};
