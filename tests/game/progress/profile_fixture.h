#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_audio.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/headless_app.h"

class DKplayerdata;

namespace test {

/// Item, hero-buff, unit and reward tables for the profile: the starting
/// items, one level chain (snipers 3031 -> 3032 -> 3033), heroes 4011, 4021
/// (free, with costume 4022) and 4031 (dear), their levels, supplies with and
/// without a Zcoin price, extra equipment and two base camps.
void writeProfileTables(const DataAssets& assets);

/// A fresh profile singleton over the tables above, a writable directory and
/// a recording audio engine.
class ProfileTest : public ::testing::Test {
protected:
    ProfileTest();
    ~ProfileTest() override;

    /// What a restart of the game would do: every singleton starts afresh,
    /// the files stay.
    static void newRun();
    static DKplayerdata& profile();

    std::vector<std::string> boxes() const;
    std::string profilePath(int slot) const;

    // Members are destroyed in reverse order, so the table directory outlives the app that reads
    // from it.
    DataAssets assets;
    std::unique_ptr<HeadlessApp> app;
    eng::headless::HeadlessAudio audio;
};

}  // namespace test
