/*
 * Collects the base unit armatures that the cache still lacks, then loads them a few at a time
 * from a scheduled step. init() gathers the names, builds the optional box and bar and starts the
 * schedule; onLoading() moves `loaded` through `names` until the end, has the units' animation
 * data filled and tells the owner. `loaded` is both the index of the next name and the count of
 * finished ones.
 */
#include "game/shell/DKasyncloader.h"

#include "engine/core/ref_ptr.h"
#include "engine/math/size.h"
#include "engine/progress/progress_timer.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/DKgamedata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/dkImageView.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSprite.h"
#include "game/shell/dkText.h"

namespace {

// Enough work per frame to finish quickly, little enough to keep drawing smooth.
constexpr int kLoadsPerFrame = 3;

}  // namespace

DKasyncloader::DKasyncloader() = default;
DKasyncloader::~DKasyncloader() = default;

DKasyncloader* DKasyncloader::create(int kind, const sReport& report)
{
    return eng::createAutoreleased(new DKasyncloader,
                                   [&](DKasyncloader& l) { return l.init(kind, report); });
}

bool DKasyncloader::init(int /*kind*/, const sReport& report_)
{
    if (!eng::Node::init()) {
        return false;
    }
    report = report_;
    loaded = 0;
    setAnchorPoint({0.5f, 0.5f});

    std::vector<const char*> all;
    DKgamedata::ref().getChrAnimstr(-1, all);
    // The first ref() call preloads the shared armatures, so it has to come before the check
    // below, which then leaves those out.
    DKanimMgr& anims = DKanimMgr::ref();
    for (const char* name : all) {
        if (name && !anims.isArmatureLoaded(name)) {
            names.push_back(name);
        }
    }

    if (names.size() >= 2) {
        bar = getProgressBar({255, 168, 0}, {1, 0});
        if (bar) {
            bar->setPosition({0, -14});
            addChild(bar, 10);
        }
        eng::ImageView* box = dkCreateImageView("ui/button_scale9.png", {0, 0}, {0.5f, 0.5f}, true);
        if (box) {
            box->setContentSize({130, 64});  // room for the Korean word too
            addChild(box, 2);
            eng::Text* text = dkCreateText(DKgamedata::ref().getUIText("Loading"), {0, 6}, eng::TextHAlignment::Center,
                                           eng::TextVAlignment::Center, 16, true, eng::Size{});
            if (text) {
                box->addChild(text, 1);
                text->setPosition(box->getAnchorPointInPoints() + eng::Vec2{0, 6});
            }
        }
    }
    // With an empty list the step still runs once and reports from there, so the owner is never
    // called from inside create().
    schedule(&DKasyncloader::onLoading);
    return true;
}

eng::ProgressTimer* DKasyncloader::getProgressBar(eng::Color3B colour, eng::Vec2 barChangeRate)
{
    eng::Sprite* frame = dkCreateSprite(dkResPath(kUiFolder, "build_bar1b.png"), {0, 0}, {0, 0});
    eng::Sprite* fill = dkCreateSprite(dkResPath(kUiFolder, "build_bar1.png"), {0, 0}, {0, 0});
    if (!fill) {
        return nullptr;
    }
    eng::ProgressTimer* timer = eng::ProgressTimer::create(fill);
    if (!timer) {
        return nullptr;
    }
    timer->setType(eng::ProgressTimer::Type::Bar);
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate(barChangeRate);
    timer->setPosition({0, -30});
    if (frame) {
        frame->setPosition({-2, -2});
        timer->addChild(frame, -2);
    }
    timer->setColor(colour);
    return timer;
}

void DKasyncloader::onLoading(float /*dt*/)
{
    // The bar runs one step ahead of the work, so the last frame shows it full.
    if (bar && !names.empty()) {
        // With 7 names the three steps set about 43, 86 and 129 percent.
        bar->setPercentage(static_cast<float>(loaded + kLoadsPerFrame) /
                           static_cast<float>(names.size()) * 100.0f);
    }
    for (int i = 0; i < kLoadsPerFrame; ++i) {
        // Tested before each load: a list of 7 ends in its third step, right after the seventh
        // armature, while a list of 6 needs a third step just to find the end.
        if (loaded >= names.size()) {
            unschedule(&DKasyncloader::onLoading);
            // Reads the cached armatures, so it must follow the last load and precede the report.
            DKanimMgr::ref().onLoadUnitComp();
            // One report only: the owner may remove this loader inside it.
            const sReport once = report;
            report.clear();
            once.call(this);
            return;
        }
        DKanimMgr::ref().getArmature(names[loaded], "unitccs", true);
        ++loaded;
    }
}
