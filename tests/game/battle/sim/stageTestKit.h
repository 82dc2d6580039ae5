#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fixtures/data_fixtures.h"
#include "tests/support/battle_floor.h"

class DKgame;
class RWmapNode;

namespace stagetest {

/// A stage 11 of seven path nodes (one auto-numbered), a mount point, the
/// base camp and an obstacle marker, two routes and two-way links.
extern const char* const kStageMap;

/// The asset root of a stage test: the stage picture (900 x 500, so the
/// map's cells are 100 x 100), the node picture and label font, the item
/// and bullet rows a new profile's equipment names, a zombie, and a wave
/// file of one late spawn (a battle refuses to start without units or waves).
class StageAssets : public test::TableAssetDir {
public:
    StageAssets();

    void mapFile(int mapId, const std::string& text) const;
    void waveFile(int stageLevel, const std::string& text) const;
    void decoFile(int mapId, const std::string& text) const;
};

/// One battle over `StageAssets`: the app starts when `open()` is called, so
/// a test can change the files first. Message boxes of the sparse data
/// tables are dropped; `boxes()` holds only those of the battle.
class StageTest : public ::testing::Test {
protected:
    void TearDown() override;

    void start();
    /// Starts the app when needed and opens a battle on `stage`.
    DKgame* open(int stage = 11);
    std::vector<std::string> boxes() const;
    RWmapNode* map() const;
    int countTag(int tag) const;

    StageAssets assets;
    std::unique_ptr<test::BattleFloor> floor;
    test::HeadlessApp* app = nullptr;  // the floor's, once started
    DKgame* game = nullptr;
};

}  // namespace stagetest
