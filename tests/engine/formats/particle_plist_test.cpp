/*
 * Checks the XML property list form of a ParticleDescription with writeParticlePlist and
 * readParticlePlist. A description with many changed fields must survive the round trip, a sparse
 * file must fall back to defaults, and bad files must give an empty result. The reader is lenient
 * about keys it doesn't know but strict about the values of those it does.
 */
#include "engine/formats/particle_plist.h"

#include <string>

#include <gtest/gtest.h>

namespace {

std::string plist(const std::string& entries)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

TEST(ParticlePlist, WriterOutputReadsBackUnchanged)
{
    eng::ParticleDescription d;
    d.maxParticles = 120;
    d.duration = 2.5f;
    // 33.3 has no exact binary form, so the exact comparison below passes only if the writer emits
    // enough digits to restore the same float.
    d.emissionRate = 33.3f;
    d.life = 0.7f;
    d.lifeVariance = 0.1f;
    d.gravity = {0, -98.5f};
    d.positionVariance = {3, 4};
    d.startColor = {0.2f, 0.3f, 0.4f, 0.5f};
    d.endColorVariance = {0.1f, 0, 0, 1};
    // The characters <, > and & are XML markup and must be escaped on writing and restored on
    // reading.
    d.texture = "ptcle_<trail>&1.png";
    d.additive = true;
    d.positionMode = eng::ParticlePositionMode::Relative;
    const auto back = eng::readParticlePlist(eng::writeParticlePlist(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
}

TEST(ParticlePlist, MissingKeysKeepDefaultsAndUnknownKeysAreSkipped)
{
    // The unknown key has an array as its value, so the reader must skip that whole element to
    // stay in step with the next key.
    const auto d = eng::readParticlePlist(
        plist("<key>life</key><real>0.25</real><key>newField</key><array/>"
              "<key>startColor</key><dict><key>red</key><integer>0</integer></dict>"));
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->life, 0.25f);
    // Only red is given, as an integer where other files use a real; green, blue and alpha keep
    // their default of 1.
    EXPECT_EQ(d->startColor, (eng::Color4F{0, 1, 1, 1}));
    EXPECT_EQ(d->maxParticles, eng::ParticleDescription{}.maxParticles);
}

TEST(ParticlePlist, BadInputIsRefused)
{
    // 1e999 overflows even a double, and nan would slip past a plain range comparison, so both
    // need to be refused explicitly. A colour channel of 2 lies above the upper limit of 1.
    const char* const cases[] = {
        "",
        "<plist>",
        "<plist><array/></plist>",
        "<dict><key>life</key><real>1</real></dict>",
        "<plist><dict><key>life</key></dict></plist>",
        "<plist><dict><real>1</real></dict></plist>",
        "<plist><dict><key>life</key><string>long</string></dict></plist>",
        "<plist><dict><key>life</key><real>-1</real></dict></plist>",
        "<plist><dict><key>life</key><real>1e999</real></dict></plist>",
        "<plist><dict><key>life</key><real>nan</real></dict></plist>",
        "<plist><dict><key>life</key><real>1x</real></dict></plist>",
        "<plist><dict><key>maxParticles</key><integer>99999999</integer></dict></plist>",
        "<plist><dict><key>maxParticles</key><real>2.5</real></dict></plist>",
        "<plist><dict><key>startColor</key><dict><key>red</key><real>2</real></dict></dict></plist>",
        "<plist><dict><key>positionMode</key><string>grouped</string></dict></plist>",
        "<plist><dict><key>additive</key><string>yes</string></dict></plist>",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(eng::readParticlePlist(text)) << text;
    }
}

}  // namespace
