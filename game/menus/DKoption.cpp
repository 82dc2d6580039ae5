/*
 * Shows the options window and carries out its buttons: volume steps, cloud backup and restore, a
 * link code, and information. Volumes live in the player profile; a press changes and saves the
 * profile first, then redraws the bar and its text from it. Backup and restore each pass through a
 * yes/no box, and only a yes creates the cloud listener that does the work. Results the owner must
 * hear of while the window is open go through reportStayingOpen, which lends the window another
 * tag for the length of one call. Closing by tap or Escape ends in onClose, which saves the
 * profile once more.
 */
#include "game/menus/DKoption.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/net/http_response.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKmsgPop.h"
#include "engine/ui/text.h"
#include "game/data/DKgamedata.h"
#include "game/online/DKcloudListener.h"
#include "game/online/DKeventCodeWindow.h"
#include "game/online/DKlinkCodeWindow.h"
#include "game/online/DKsponserView.h"
#include "game/online/dkEventServer.h"
#include "game/online/sSupportInfo.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkZOrder.h"

namespace {


constexpr int kMusicButton = 65708;
constexpr int kEffectButton = 65710;
constexpr int kInfoButton = 65739;
constexpr int kUploadButton = 65740;
constexpr int kDownloadButton = 65741;
constexpr int kLinkButton = 65742;

// The z values set what covers what: the supporters' page (39) lies under the code windows (40),
// the about panel (64) over both, and the cloud listener (2115) above them all.
constexpr int kEventCodeWindowTag = 85131;
constexpr int kEventCodeWindowZ = 40;
constexpr int kVersionPopTag = 85132;
constexpr int kVersionPopZ = 64;
constexpr int kSponserViewTag = 85133;
constexpr int kSponserViewZ = 39;
constexpr int kLinkWindowTag = 85135;
constexpr int kCodeButtonZ = 41;
constexpr int kListenerZ = 2115;

// Three steps of 0.33 from 0 reach 0.99; a fourth gives 1.32, which is over 1 and wraps round to
// the bottom.
constexpr float kVolumeStep = 0.33f;
constexpr float kBarWidth = 50;
constexpr float kBarHeight = 6;

const char* uiText(const char* key) { return DKgamedata::ref().getUIText(key); }

// What the about panel lists under the game's name: who made it and the
// libraries the game runs on, each with its licence.
constexpr const char* kLibraries =
    "SDL2, SDL2_image, SDL2_ttf, SDL2_mixer - zlib licence\n"
    "libpng - libpng licence    zlib - zlib licence\n"
    "libzip - BSD licence    libcurl - curl licence\n"
    "OpenSSL - Apache 2.0    nlohmann/json, pugixml - MIT\n"
    "Nanum Gothic font - SIL Open Font Licence 1.1";
constexpr float kAboutFontSize = 22;
constexpr eng::Color4B kAboutDim{0, 0, 0, 150};

// Sizes the bar and writes the level inside one volume button. Each lookup passes a null on, and
// bar and text are tested separately, so a layout lacking one still gets the other. A volume of
// 0.66 gives a bar 33 wide.
void setBar(eng::Widget* root, int buttonTag, const char* barName, const char* levelName,
            float volume)
{
    eng::Widget* right = root ? root->findChildByName("group_right") : nullptr;
    eng::Widget* button = right ? right->findChildByTag(buttonTag) : nullptr;
    eng::Widget* bar = button ? button->findChildByName(barName) : nullptr;
    if (bar) {
        bar->setContentSize(eng::Size{volume * kBarWidth, kBarHeight});
    }
    if (auto* level = dynamic_cast<eng::Text*>(button ? button->findChildByName(levelName) : nullptr)) {
        level->setString(DKoption::volumeText(volume));
    }
}

}  // namespace

DKoption::DKoption() = default;

DKoption::~DKoption() = default;

DKoption* DKoption::create(const char* layoutFile, eng::Vec2 position, const sReport& report)
{
    return eng::createAutoreleased(
        new DKoption, [&](DKoption& option) { return option.init(layoutFile, position, report); });
}

void DKoption::onInit()
{
    // Every touch that reaches the layer is one outside the controls.
    setAlwaysSwallow(true);
    addBackLayer(128);
    fadeInBackLayer(0.25f);

    if (eng::Widget* right = getRoot()->findChildByName("group_right")) {
        const eng::Widget* music = right->findChildByTag(kMusicButton);
        // The added buttons are placed from the music button. With it at (600, 300), information
        // lands at (440, 300), upload at (280, 300), download at (120, 300) and the link button at
        // (280, 180).
        const eng::Vec2 at = music ? music->getPosition() : eng::Vec2{};
        const struct {
            int tag;
            const char* image;
            float dx;
        } buttons[] = {
            {kInfoButton, "btn1_info_e1.png", -160},
            {kUploadButton, "btn1_dat_up.png", -320},
            {kDownloadButton, "btn1_dat_dn.png", -480},
        };
        for (const char* name : {"Label_about", "Label_backup", "Label_restore"}) {
            if (auto* caption = dynamic_cast<eng::Text*>(right->findChildByName(name))) {
                // The text the layout put in the label serves as the key for its translation. This
                // works while the label still holds the key, so it must come before anything else
                // writes to it.
                caption->setString(uiText(caption->getString().c_str()));
            }
        }
        for (const auto& b : buttons) {
            eng::Button* button = createUIButton(
                dkResPath(kUiFolder, b.image), eng::Vec2{at.x + b.dx, at.y}, eng::Vec2{0.5f, 0.5f},
                static_cast<DKccsUi*>(this), &DKccsUi::onBtn, false);
            if (button) {
                right->addChild(button, kCodeButtonZ, b.tag);
            }
        }
        // Moving the profile to another machine: under the backup button.
        if (eng::Button* link = createUIButton(uiText("LINK"), eng::Vec2{at.x - 320, at.y - 120},
                                               static_cast<DKccsUi*>(this), &DKccsUi::onBtn)) {
            right->addChild(link, kCodeButtonZ, kLinkButton);
        }
    }

    // Both bars are drawn from the profile here, so the window opens with the stored volumes and
    // not with the layout's sizes.
    updateBgmVolImage();
    updateEffVolImage();
    playUiEffect(kSndClick);
}

std::string DKoption::volumeText(float volume)
{
    // The effects' lowest step is 0.001: as good as silent.
    if (!(volume >= 0.01f)) {
        return uiText("OFF");
    }
    // Rounded and not cut off, so float error in the steps cannot lose a percent: 0.331 reads
    // "33%" and 0.991 reads "99%". Values above 1 are held at "100%".
    const int percent = static_cast<int>(std::lround(std::min(volume, 1.0f) * 100.0f));
    return std::to_string(percent) + "%";
}

void DKoption::updateBgmVolImage()
{
    setBar(getRoot(), kMusicButton, "Panel_vol_bgm", "Label_vol_bgm", DKplayerdata::ref().volBgm);
}

void DKoption::updateEffVolImage()
{
    setBar(getRoot(), kEffectButton, "Panel_vol_eff", "Label_vol_eff", DKplayerdata::ref().volEff);
}

void DKoption::initPosition(eng::Vec2 position)
{
    // The base must place the window first, because the position set below replaces the one it
    // gives to "group_right".
    DKccsUi::initPosition(position);
    // A window of its own, in the middle of the screen, over no button of
    // the map menu: the base pins "group_right" to the right edge, so it is
    // moved back here, the body's centre on the layout's centre.
    eng::Widget* root = getRoot();
    eng::Widget* right = root ? root->findChildByName("group_right") : nullptr;
    const eng::Widget* body = right ? right->findChildByName("Image_options_back") : nullptr;
    if (!body) {
        return;
    }
    const eng::Size layout = root->getContentSize();
    const eng::Size size = body->getContentSize();
    const eng::Vec2 anchor = body->getAnchorPoint();
    // The position is that of the body's anchor, so the offset leads from there to its middle.
    // With size 200 x 100, anchor (0, 0) and position (20, 10), the centre is (120, 60); in a 960
    // x 640 layout the group then moves to (360, 260).
    const eng::Vec2 centre = body->getPosition() +
                             eng::Vec2{size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)};
    right->setPosition(eng::Vec2{layout.width * 0.5f, layout.height * 0.5f} - centre);
}

void DKoption::onUiControl(int type, int event, eng::Widget* widget)
{
    // The base sees every event first; the test below then lets only event 2, a button's release,
    // change anything.
    DKccsUi::onUiControl(type, event, widget);
    if (event != 2 || !widget) {
        return;
    }
    DKplayerdata& profile = DKplayerdata::ref();
    switch (widget->getTag()) {
        case kMusicButton: {
            // From 0 the presses give 0.33, 0.66, 0.99 and then 0 again. A stored volume of 1.0
            // goes straight to 0, since 1.33 is over the limit.
            float v = profile.volBgm + kVolumeStep;
            if (v > 1.0f) {
                v = 0.0f;
            }
            profile.setVolBgm(v);
            profile.saveOrWarn();  // a switch is saved at once, not only at closing
            // The bar reads the volume back from the profile, so it must be redrawn after
            // setVolBgm.
            updateBgmVolImage();
            return;
        }
        case kEffectButton: {
            float v = profile.volEff + kVolumeStep;
            if (v > 1.0f) {
                // The effects wrap to 0.001 and not to 0, so their steps run 0.001, 0.331, 0.661,
                // 0.991. volumeText shows the lowest as "OFF".
                v = 0.001f;
            }
            profile.setVolEff(v);
            profile.saveOrWarn();
            updateEffVolImage();
            return;
        }
        case kUploadButton:
            // Nothing is sent yet: the box reports to onCloudUploadMsg, which starts the upload on
            // a yes.
            if (DKmsgBox* box = DKmsgBox::create(
                    uiText("Do you want to back up\nsave data to GooglePlay?"), "", kUploadButton,
                    1, sReport(this, &DKoption::onCloudUploadMsg))) {
                addChild(box, kPopupZOrder);
            }
            return;
        case kDownloadButton: {
            std::string text = uiText("Load save data backed up on GooglePlay");
            text += "\n\n";
            text += uiText(
                "Loading save data from GooglePlay will\ndelete current save data\nAre you sure?");
            if (DKmsgBox* box = DKmsgBox::create(text.c_str(), "", kDownloadButton, 1,
                                                 sReport(this, &DKoption::onCloudDnloadMsg))) {
                addChild(box, kPopupZOrder);
            }
            return;
        }
        case kInfoButton:
            showInformation();
            return;
        case kLinkButton:
            // The empty report means this window learns nothing from the link window when it ends.
            if (DKlinkCodeWindow* window = DKlinkCodeWindow::create(sReport{})) {
                addChild(window, kEventCodeWindowZ, kLinkWindowTag);
            }
            return;
        default:
            return;
    }
}

std::string DKoption::aboutText()
{
    std::string text = "ROTWATCH\n";
    text += uiText("ver 1.0.0");
    text += "\n\n";
    text += uiText("A zombie tower-defence game\nmade by the Rotwatch team");
    text += "\n\n";
    text += uiText("Built with these libraries:");
    text += "\n";
    text += kLibraries;
    return text;
}

// Picks what a press shows from the support data held so far. Supporter lines open their page, and
// enabled event codes open the code window on top; if either is there, the about panel is left
// out. With neither, the panel appears at once, without waiting for the reply to the check.
void DKoption::showInformation()
{
    sSupportInfo& info = sSupportInfo::ref();
    if (!info.sponserLines.empty()) {
        if (DKsponserView* view = DKsponserView::create(sReport{})) {
            addChild(view, kSponserViewZ, kSponserViewTag);
        }
    }
    if (info.eventEnabled) {
        showEventCodeWindow();
        return;
    }
    if (!info.sponserLines.empty()) {
        return;
    }
    // The first press asks for the supporters once; the reply may open their
    // page (and the event codes) under the panel, which stays until tapped.
    if (!info.supportChecked) {
        checkHttpEvent();
    }
    // The about panel: the game, its version, its makers and the libraries
    // it is built on, over a dimmed screen. A tap closes it.
    removeChildByTag(kVersionPopTag, true);
    const eng::Size window = getContentSize();
    if (DKmsgPop* pop = DKmsgPop::create(aboutText().c_str(),
                                         eng::Vec2{window.width * 0.5f, window.height * 0.5f},
                                         sReport{}, 0, kAboutDim, kAboutFontSize, 0, false)) {
        addChild(pop, kVersionPopZ, kVersionPopTag);
    }
}

void DKoption::showEventCodeWindow()
{
    if (DKeventCodeWindow* window =
            DKeventCodeWindow::create(sReport(this, &DKoption::onEventCodeWindowEnd))) {
        addChild(window, kEventCodeWindowZ, kEventCodeWindowTag);
    }
}

void DKoption::reportStayingOpen(int tag)
{
    // The owner reads the tag in its handler; the window stays open after it.
    eng::RefPtr<DKoption> self(this);
    const int ownTag = getTag();
    setTag(tag);
    const sReport owner = getReport();
    owner.call(this);
    // The tag is put back so that a later lookup or report does not mistake the window for the
    // result just sent.
    setTag(ownTag);
}

void DKoption::onEventCodeWindowEnd(eng::Ref*) { reportStayingOpen(TAG_EVENT_CODE_DONE); }

// Runs when the download listener reports. The map menu answers TAG_SAVE_RELOADED by redrawing its
// balances and passing the report on to the world map.
void DKoption::onCloudDnloadComp(eng::Ref*) { reportStayingOpen(TAG_SAVE_RELOADED); }

void DKoption::onCloudUploadMsg(eng::Ref* sender)
{
    const auto* box = dynamic_cast<DKmsgBox*>(sender);
    // Any answer but yes, and any sender that is not a message box, ends here with nothing sent.
    if (!box || box->getResult() != DKmsgBox::kYes) {
        return;
    }
    if (DKcloudListener* listener =
            DKcloudListener::create(DKcloudListener::kModeUpload, sReport{})) {
        addChild(listener, kListenerZ);
    }
}

void DKoption::onCloudDnloadMsg(eng::Ref* sender)
{
    const auto* box = dynamic_cast<DKmsgBox*>(sender);
    if (!box || box->getResult() != DKmsgBox::kYes) {
        return;
    }
    // Unlike the upload, the download passes a report, because the replaced profile has to be
    // announced through onCloudDnloadComp.
    if (DKcloudListener* listener = DKcloudListener::create(
            DKcloudListener::kModeDownload, sReport(this, &DKoption::onCloudDnloadComp))) {
        addChild(listener, kListenerZ);
    }
}

bool DKoption::checkHttpEvent()
{
    return dkSendSupportCheck(
        [this](eng::HttpClient& client, const eng::HttpResponse* response) {
            onCheckHttpEventComp(client, response);
        },
        supportRequest);
}

void DKoption::onCheckHttpEventComp(eng::HttpClient&, const eng::HttpResponse* response)
{
    const bool answered = dkReadSupportReply(response);
    // A reply that could not be read opens nothing; an about panel already on screen stays as it
    // is.
    if (!answered) {
        return;
    }
    if (DKsponserView* view = DKsponserView::create(sReport{})) {
        addChild(view, kSponserViewZ, kSponserViewTag);
    }
    if (sSupportInfo::ref().eventEnabled) {
        showEventCodeWindow();
    }
}

// Every touch is accepted at its start, but closing waits for the release in onTouchEnded; a
// cancelled touch therefore leaves the window open.
bool DKoption::onTouchBegan(eng::Touch&, const eng::TouchEvent&) { return true; }

void DKoption::onTouchEnded(eng::Touch&, const eng::TouchEvent&)
{
    playUiEffect(kSndClick);
    onClose();
}

void DKoption::onTouchCancelled(eng::Touch&, const eng::TouchEvent&) {}

bool DKoption::onEscape()
{
    // The window closes here only when the base did not deal with the key. True is returned in
    // both cases, so Escape goes no further than this window.
    if (!DKccsUi::onEscape()) {
        playUiEffect(kSndClick);
        onClose();
    }
    return true;
}

void DKoption::onClose()
{
    // Saved before the base closes the window, while everything here is still in place.
    DKplayerdata::ref().saveOrWarn();
    DKccsUi::onClose();
}
