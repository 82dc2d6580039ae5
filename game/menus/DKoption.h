#pragma once

#include <string>

#include "engine/math/vec2.h"
#include "engine/net/http_client.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/DKtags.h"

namespace eng {
class Touch;
class Widget;
struct HttpResponse;
struct TouchEvent;
}  // namespace eng

/// The options window of the world map: music and effect volume steps, a
/// backup to and a restore from the saved-games service, and an information
/// button (version, supporters' page, event codes). It does not slide in; a
/// tap outside its controls closes it at once, and it saves the profile
/// whenever it closes.
///
/// Besides the close (TAG_CLOSE), it reports while staying open, with itself
/// as sender and its tag set for the call only: TAG_SAVE_RELOADED after a
/// restore replaced the profile, TAG_EVENT_CODE_DONE after the event-code
/// window closed.
class DKoption : public DKccsUi {
public:
    static constexpr int TAG_EVENT_CODE_DONE = 85133;

    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKoption* create(const char* layoutFile, eng::Vec2 position,
                                          const sReport& report);

    ~DKoption() override;

    // eng::Layer
    bool onTouchBegan(eng::Touch& touch, const eng::TouchEvent& event) override;
    /// A tap that no control took closes the window.
    void onTouchEnded(eng::Touch& touch, const eng::TouchEvent& event) override;
    void onTouchCancelled(eng::Touch& touch, const eng::TouchEvent& event) override;

    // DKccsUi
    /// Saves the profile, then closes as every window does.
    void onClose() override;
    /// Escape closes it as a tap outside its controls does.
    bool onEscape() override;
    void onUiControl(int type, int event, eng::Widget* widget) override;
    void onInit() override;

    /// Centres the window's body on the screen (the base pins "group_right"
    /// to the right edge).
    void initPosition(eng::Vec2 position) override;

    /// A volume as its button shows it: "OFF" below 1%, else "66%".
    static std::string volumeText(float volume);
    /// The about panel's text: the name, the version, the makers and the
    /// libraries with their licences.
    static std::string aboutText();

    /// The bars are volume × 50 wide and 6 high; the level reads in words
    /// over them.
    void updateBgmVolImage();
    void updateEffVolImage();

    void onCloudUploadMsg(eng::Ref* box);
    void onCloudDnloadMsg(eng::Ref* box);
    void onCloudDnloadComp(eng::Ref* sender);
    void showEventCodeWindow();
    void onEventCodeWindowEnd(eng::Ref* sender);
    /// Sends the supporters' check; false when nothing went out (the check
    /// then counts as answered).
    bool checkHttpEvent();
    void onCheckHttpEventComp(eng::HttpClient& client, const eng::HttpResponse* response);

protected:
    DKoption();

private:
    void showInformation();
    void reportStayingOpen(int tag);

    // Dropped with the window, so the supporters' reply never finds it gone.
    eng::HttpRequestHandle supportRequest;
};
