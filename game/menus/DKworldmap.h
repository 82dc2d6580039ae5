#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

namespace eng {
class Node;
class Sprite;
class Widget;
}  // namespace eng

/// The locations in the order they open; a button shows its position here.
inline constexpr int LOCATION_ORDER[25] = {11, 12, 13, 14, 15, 31, 32, 33, 34, 35, 41, 42, 43,
                                           44, 45, 21, 22, 23, 24, 25, 51, 52, 53, 54, 55};

/// The town picture with one button per reached location, graded by the best
/// clear, a marker over the next location to play and a cursor on the
/// selected one. The selection lives in the profile; building the map moves
/// it to the next location to play.
class DKworldmap : public DKccsUi {
public:
    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKworldmap* create(const char* layoutFile, eng::Vec2 position,
                                            const sReport& report);

    ~DKworldmap() override;

    // DKccsUi
    void onInit() override;
    /// Fits the town picture to the new window as well.
    void onViewResized(const eng::Size& oldSize, const eng::Size& newSize) override;
    /// Released buttons only, and without the base's click.
    void onUiControl(int type, int event, eng::Widget* widget) override;

    /// The map menu's relay: TAG_SAVE_RELOADED rebuilds the map.
    void onMapmenuReport(eng::Ref* sender);
    /// Moves the preview holder to a world position.
    void setMapiconPos(eng::Vec2 worldPosition);
    void setUpMap();
    /// Rebuilds every location button from the profile's progress, plus `nextMap`.
    void setupLocation(int nextMap);
    void createLocationBtn(eng::Widget* holder, int mapId, int difficulty, int stars);
    /// Shows the preview picture and name of a location.
    void loadMapIcon(int mapId);
    void updateMapWaveDataInfo(int mapId);
    /// "<area name> <location>" into `buffer` (cut to fit); an unknown area gives the first name.
    void getNameOfMapId(int mapId, char* buffer, std::size_t size);
    /// A stage's name in the player's language, as the map shows it
    /// ("WellMart 5"), without a map.
    static std::string stageName(int mapId);
    void setCursorPos(eng::Vec2 position);
    void nextLocationAnim();
    void reportMapChange();
    /// Buttons for every location with a holder; the profile is not changed.
    void unlockAllLocation();
    void fadeIn(eng::Node* widget);

    int getSelectedMap() const { return selectedMap; }
    eng::Widget* getCursor() const { return cursor; }
    eng::Sprite* getNextMarker() const { return nextMarker; }
    /// The layout's "Image_back", or null.
    eng::Widget* getBack() const;
    /// The layout's "map_icon", or null.
    eng::Widget* getMapIcon() const;

protected:
    DKworldmap();

private:
    void fitBack();

    eng::Widget* cursor = nullptr;      // a widget of this window's layout, or null
    eng::Sprite* nextMarker = nullptr;  // a child of "Image_back", or null
    const char* areaNames[6] = {};      // texts of the game data, which live for the run
    std::int32_t selectedMap = -1;
};
