#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "engine/services/game_services_listener.h"
#include "game/shell/sReport.h"

namespace eng {
struct SavedGame;
}  // namespace eng

/// One backup to, or restore from, the saved-games service. It becomes the
/// client's listener, signs in when needed, shows a blocking "Connecting..."
/// pop, and ends every path with exactly one closing message in plain words
/// (what failed and what to do; status codes and technical reasons go only
/// to its log and stderr); the player's tap on that message removes the listener from its
/// parent. A restore is written to a staging file of its own, read through
/// the profile's normalising reader and taken into the current slot only when
/// the player agrees; a rejected file never replaces the profile.
/// Destroying the listener detaches it from the client and deletes the
/// staging file. Main thread only.
class DKcloudListener : public eng::Node, public eng::GameServicesListener {
public:
    static constexpr int kModeUpload = 1;
    /// Any mode other than kModeUpload downloads.
    static constexpr int kModeDownload = 0;
    /// Tag of the status pop and of the closing message.
    static constexpr int kPopTag = 32127;
    static constexpr int kPopZOrder = 12109;
    /// Tag of the restore question.
    static constexpr int kQuestionTag = 201;
    static constexpr int kQuestionZOrder = 12119;

    /// `report` is called, with the listener as sender, only after a restored
    /// profile has replaced the one in memory. Autoreleased; nullptr when the
    /// node cannot be initialised.
    [[nodiscard]] static DKcloudListener* create(int mode, const sReport& report);

    ~DKcloudListener() override;

    // eng::GameServicesListener
    void onConnectionStatusChanged(int code) override;
    void onSaveGameData(bool success, const std::string& error) override;
    void onGameDataNames(const std::vector<std::string>& names, const std::string& error) override;
    void onLoadGameData(const eng::SavedGame* savedGame, const std::string& error) override;

    bool init(int mode, const sReport& report);
    /// Signs in first when the player is not signed in.
    void connectCloud();
    void doCloudAction();
    void upload();
    void dnload();
    /// Appends one line to the log (kept for the developer and on stderr).
    void log_(std::string_view text);
    /// Replaces the status pop by the closing message; only the first call
    /// of a request shows anything.
    void endWithMsg(const std::string& text);
    /// The closing message was tapped away: removes it, then the listener.
    void onClosing(eng::Ref* sender);
    /// The restore question's answer.
    void onloadCloudDataMsg(eng::Ref* box);

    /// The saved game every backup goes to.
    static const char* getSavedGameName();
    /// The staging file's name in the writable directory; never a profile
    /// slot's file and never built from anything the service sends.
    static const char* getStagingFileName();
    static std::string getStagingPath();

    const std::string& getLogText() const { return logText; }
    int getMode() const { return mode; }
    /// The closing message has been shown.
    bool hasEnded() const { return ended; }

protected:
    DKcloudListener();

    using eng::Node::init;

private:
    void showQuestion(const eng::SavedGame& savedGame);
    /// Ends the request when the client has gone between two steps.
    void endWithoutClient();
    void removeStagingFile() const;

    std::string logText;
    sReport report;
    int mode = kModeDownload;
    bool acted = false;  // the upload or the listing has been started
    bool ended = false;
};
