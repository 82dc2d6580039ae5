/*
 * Exercises the table that maps an armature's short name to its parsed data: what a good
 * registration stores, which input is refused, and what removal leaves behind. The cache built in
 * a test is the one ArmatureDataCache::get() returns, which is how Armature::create finds its data
 * without being handed the cache.
 */
#include "engine/armature/armature_data_cache.h"

#include <gtest/gtest.h>

#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data.h"
#include "engine/formats/armature_json.h"
#include "tests/engine/armature/armature_fixture.h"
#include "tests/support/headless_app.h"

namespace {

TEST(ArmatureDataCache, RegistersFromMemoryUnderTheFileName)
{
    test::HeadlessApp app;
    eng::ArmatureDataCache cache;
    EXPECT_EQ(eng::ArmatureDataCache::get(), &cache);
    ASSERT_TRUE(test::registerFigure(cache));
    eng::ArmatureData* data = cache.getArmatureData("figure");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getFolder(), "units");
    // The description lists this texture as plain figure0; the folder and the ending are added on
    // the way into the cache.
    EXPECT_EQ(data->getTexturePaths(), (std::vector<std::string>{"units/figure0.png"}));
    EXPECT_EQ(data->getMovement("attack")->frames, 20);
    EXPECT_FLOAT_EQ(data->getMovement("attack")->speedScale, 2);
    EXPECT_EQ(data->getBoneData("arm")->rest.x, 10);
    EXPECT_EQ(data->getMovement("run"), nullptr);
    // The key is the file name without folder and extension, so the path form finds nothing.
    EXPECT_EQ(cache.getArmatureData("units/figure"), nullptr);

    data->setSourceBlendFactor(eng::BlendFactor::One);
    for (const auto& movement : data->getMovements()) {
        for (const auto& timeline : movement.timelines) {
            for (const auto& key : timeline.keys) {
                EXPECT_EQ(key.blend.src, eng::BlendFactor::One);
            }
        }
    }
}

TEST(ArmatureDataCache, BadInputRegistersNothing)
{
    test::HeadlessApp app;
    eng::ArmatureDataCache cache;
    EXPECT_FALSE(cache.addArmatureFromMemory("units/bad.ExportJson", "{not json"));
    EXPECT_FALSE(cache.addArmatureFromMemory("units/bad.ExportJson", ""));
    // The JSON itself is valid here; the path ends in a slash and so leaves no name to register
    // under.
    EXPECT_FALSE(cache.addArmatureFromMemory("units/", eng::writeArmatureJson({})));
    EXPECT_FALSE(cache.addArmatureFile("units/missing.ExportJson"));
    EXPECT_EQ(cache.getCount(), 0u);
    EXPECT_EQ(eng::Armature::create("bad"), nullptr);
}

TEST(ArmatureDataCache, RemoveDropsTheEntryButBuiltArmaturesKeepTheirData)
{
    test::HeadlessApp app;
    eng::ArmatureDataCache cache;
    ASSERT_TRUE(test::registerFigure(cache));
    eng::RefPtr<eng::Armature> figure = eng::Armature::create("figure");
    cache.removeArmatureFile("other/figure.ExportJson");  // another folder: not this one
    EXPECT_NE(cache.getArmatureData("figure"), nullptr);
    cache.removeArmatureFile("units/figure.ExportJson");
    EXPECT_EQ(cache.getArmatureData("figure"), nullptr);
    figure->getAnimation()->play("walk");
    // Half a second is 30 frames at 60 per second, the whole length of walk, so the looping index
    // wraps from 30 to 0.
    figure->update(0.5f);
    EXPECT_EQ(figure->getAnimation()->getCurrentFrameIndex(), 0);  // one full pass
    EXPECT_EQ(figure->getArmatureData()->getName(), "figure");
}

}  // namespace
