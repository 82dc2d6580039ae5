// One frame of a busy battle: 5,000 transformed sprites cut from three sheets
// and 200 labels. Measures emitting the draw list, drawing it through the
// engine's SDL drawing code on a software renderer, and, for comparison,
// handing the same triangles straight to SDL_RenderGeometry.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/labels/label.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_renderer.h"
#include "engine/render/graphics_services.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/textures/texture.h"

namespace {

constexpr int kSprites = 5000;
constexpr int kLabels = 200;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramesPerSide = 8;  // 8 × 8 frames of 32 × 32 on each 256 × 256 page
constexpr int kFrameSize = 32;

// A fixed linear congruential sequence, so every run builds the same scene.
struct Sequence {
    unsigned state = 12345;
    // Unsigned overflow wraps by definition, which the sequence relies on. Bits 8 to 23 are scaled
    // to a float from 0 to 1, with both ends possible.
    float next()
    {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
    }
};

// Draws an 8 by 8 grid of opaque discs on a transparent 256 by 256 page; tint fills the red
// channel and tells the pages apart.
eng::Texture* makePage(std::uint8_t tint)
{
    const int side = kFramesPerSide * kFrameSize;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int cx = x % kFrameSize - kFrameSize / 2;
            const int cy = y % kFrameSize - kFrameSize / 2;
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * side + x) * 4)];
            p[0] = tint;
            p[1] = static_cast<std::uint8_t>(x);
            p[2] = static_cast<std::uint8_t>(y);
            // cx and cy run from -16 to 15 around the frame's middle. The comparison is strict: at
            // cy 0 a pixel at cx 14 is opaque (196 < 225) and one at cx 15 is transparent.
            p[3] = cx * cx + cy * cy < 15 * 15 ? 255 : 0;
        }
    }
    return eng::Texture::createFromPixels(side, side, rgba);
}

struct BattleFrame {
    // Declared before the director, so it is built first and outlives it.
    std::unique_ptr<eng::GraphicsServices> graphics = std::make_unique<eng::GraphicsServices>();
    std::unique_ptr<eng::Director> director =
        std::make_unique<eng::Director>(eng::Size{kWidth, kHeight});

    BattleFrame()
    {
        auto* scene = eng::Scene::create();
        director->runWithScene(scene);
        director->step(0);
        std::vector<eng::SpriteFrame*> frames;
        for (const std::uint8_t tint : {60, 140, 220}) {
            eng::Texture* page = makePage(tint);
            for (int i = 0; i < kFramesPerSide * kFramesPerSide; ++i) {
                // Frame 10, for example, is column 2 of row 1 and starts at x 64, y 32.
                const float x = static_cast<float>(i % kFramesPerSide * kFrameSize);
                const float y = static_cast<float>(i / kFramesPerSide * kFrameSize);
                frames.push_back(eng::SpriteFrame::create(page, {x, y, kFrameSize, kFrameSize}));
            }
        }
        Sequence random;
        for (int i = 0; i < kSprites; ++i) {
            // Three pages of 64 frames give 192 entries. next() can return exactly 1, so the
            // factor is size - 1 and the highest index is 191.
            auto* sprite = eng::Sprite::createWithSpriteFrame(
                frames[static_cast<std::size_t>(random.next() * (frames.size() - 1))]);
            sprite->setPosition(random.next() * kWidth, random.next() * kHeight);
            sprite->setRotation(random.next() * 360);
            sprite->setScale(0.5f + random.next(), 0.5f + random.next());
            // Depth by height, as the battle sorts units, so sheets interleave.
            scene->addChild(sprite, -static_cast<int>(sprite->getPositionY()));
        }
        for (int i = 0; i < kLabels; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "+%d", i * 7);
            auto* label = eng::Label::createWithTTF(text, "Arial", 18);
            label->setPosition(random.next() * kWidth, random.next() * kHeight);
            // Sprite orders run from -720 to 0, so 1000 puts the labels above all of them.
            scene->addChild(label, 1000);
        }
        // Releases the pool's references once setup is done; what the scene holds stays. The raw
        // pointers in frames are not used after this.
        eng::AutoreleasePool::drain();
    }
};

// The surface must be declared first, because the renderer's initialiser reads it, and freed last,
// because the renderer draws into it. Copying is deleted since two owners would free both twice.
struct SoftwareTarget {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);

    SoftwareTarget() = default;
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    ~SoftwareTarget()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_EmitDrawList(benchmark::State& state)
{
    BattleFrame battle;
    eng::DrawList list;
    for (auto _ : state) {
        list.clear();
        battle.director->drawScene(list);
        benchmark::DoNotOptimize(list.getCommands().data());
    }
    // Read after the loop, when the list still holds the last pass. The scene is not stepped in
    // between, so each pass emits from the same state.
    state.counters["commands"] = static_cast<double>(list.getCommands().size());
    state.counters["triangles"] = static_cast<double>(list.getTriangleCount());
}
BENCHMARK(BM_EmitDrawList)->Unit(benchmark::kMillisecond);

void BM_SubmitThroughEngine(benchmark::State& state)
{
    BattleFrame battle;
    eng::DrawList list;
    battle.director->drawScene(list);
    SoftwareTarget target;
    {
        eng::DrawListRenderer drawer(target.renderer, eng::Size{kWidth, kHeight});
        drawer.draw(list);  // uploads the pages once, outside the timing
        // SDL queues geometry, so this flush makes the warm-up frame rasterise here and not within
        // the first timed pass.
        SDL_RenderFlush(target.renderer);
        for (auto _ : state) {
            drawer.draw(list);
            // Without the flush the loop could time the queueing and leave out the drawing.
            SDL_RenderFlush(target.renderer);
        }
    }
}
BENCHMARK(BM_SubmitThroughEngine)->Unit(benchmark::kMillisecond);

void BM_SubmitRawToSdl(benchmark::State& state)
{
    BattleFrame battle;
    eng::DrawList list;
    battle.director->drawScene(list);
    SoftwareTarget target;

    // The same triangles, converted and uploaded beforehand.
    std::unordered_map<const eng::Texture*, SDL_Texture*> textures;
    struct Batch {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
    };
    std::vector<Batch> batches;
    for (const eng::DrawCommand& command : list.getCommands()) {
        // A reference into the map, so assigning it stores the new texture for later commands. A
        // command without a texture leaves the entry null and is drawn from vertex colours alone.
        SDL_Texture*& texture = textures[command.texture];
        if (!texture && command.texture) {
            texture = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STATIC, command.texture->getPixelsWide(),
                                        command.texture->getPixelsHigh());
            // The pitch is in bytes: four per pixel with no padding.
            SDL_UpdateTexture(texture, nullptr, command.texture->getPixels().data(),
                              command.texture->getPixelsWide() * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        Batch batch{texture, {}};
        for (const eng::DrawVertex& v : command.vertices) {
            // Scene y runs up and SDL's runs down, so y 0 becomes 720 and y 700 becomes 20.
            batch.vertices.push_back(
                SDL_Vertex{SDL_FPoint{v.position.x, kHeight - v.position.y},
                           SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                           SDL_FPoint{v.uv.x, v.uv.y}});
        }
        batches.push_back(std::move(batch));
    }
    for (auto _ : state) {
        for (const Batch& batch : batches) {
            // There is no index array, so each three consecutive vertices form one triangle.
            SDL_RenderGeometry(target.renderer, batch.texture, batch.vertices.data(),
                               static_cast<int>(batch.vertices.size()), nullptr, 0);
        }
        SDL_RenderFlush(target.renderer);
    }
    // Destroying a renderer also frees its textures, so these go first, before target's destructor
    // runs at the end of the function.
    for (const auto& entry : textures) {
        if (entry.second) {
            SDL_DestroyTexture(entry.second);
        }
    }
}
BENCHMARK(BM_SubmitRawToSdl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
