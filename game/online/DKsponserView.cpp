/*
 * Pages through the supporters' lines, showing each page as a message pop whose report calls
 * showSponserPage again. The only state carried between taps is lineIndex: the last index used, or
 * -1 once the list has run out. The list is read afresh on each call, so it has to be filled
 * before the view is created.
 */
#include "game/online/DKsponserView.h"

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/online/sSupportInfo.h"

namespace {

constexpr int kPageTag = 1231;
constexpr int kPageZ = 65;
constexpr int kLinesPerPage = 8;

}  // namespace

DKsponserView::DKsponserView() = default;

DKsponserView::~DKsponserView() = default;

DKsponserView* DKsponserView::create(const sReport& report)
{
    return eng::createAutoreleased(new DKsponserView,
                                   [&](DKsponserView& view) { return view.init(report); });
}

bool DKsponserView::init(const sReport& owner)
{
    if (!eng::Node::init()) {
        return false;
    }
    report = owner;
    lineIndex = 0;
    // Called directly for the first page, so lineIndex must already be set.
    showSponserPage(nullptr);
    return true;
}

void DKsponserView::showSponserPage(eng::Ref*)
{
    // The page being removed may be the caller, and removing the view frees it.
    eng::RefPtr<DKsponserView> self(this);
    if (eng::Node* page = getChildByTag(kPageTag)) {
        removeChild(page, true);
    }
    // Checked after the old page is gone, so the final tap clears both the page and the view.
    if (lineIndex == -1) {
        removeFromParentAndCleanup(true);
        return;
    }

    const std::vector<std::string>& lines = sSupportInfo::ref().sponserLines;
    std::string text = DKgamedata::ref().getUIText("Thank you for your support!");
    text += " \n \n";
    // The index advances before the read. With 12 lines, the first page takes indexes 1 to 8 and
    // the second 9 to 11; index 12 is past the end, so -1 is stored and the next tap removes the
    // view. An empty list stores -1 at once and shows the heading alone.
    for (int i = 0; i < kLinesPerPage; ++i) {
        ++lineIndex;
        if (lineIndex >= static_cast<int>(lines.size())) {
            lineIndex = -1;
            break;
        }
        text += lines[static_cast<std::size_t>(lineIndex)];
        text += '\n';
    }

    const eng::Director* director = eng::Director::get();
    const eng::Size window = director ? director->getVisibleSize() : eng::Size{};
    DKmsgPop* pop = DKmsgPop::create(
        text.c_str(), eng::Vec2{window.width * 0.5f, window.height * 0.5f},
        sReport(this, &DKsponserView::showSponserPage), 0, eng::Color4B{0, 0, 0, 0}, 40, 0, true);
    if (!pop) {
        return;
    }
    // The page stays until the next tap replaces it.
    pop->setRemoveOnClose(false);
    // The tag is how the next call finds this page to remove it.
    addChild(pop, kPageZ, kPageTag);
}
