/*
 * Runs one cloud backup or restore as a chain of service callbacks, with a status pop on screen
 * throughout. Once connected, an upload saves the profile and sends its file, while a restore
 * lists the saved games, loads one, writes it to the staging file and asks the player before
 * loading it. Each step either starts the next or calls endWithMsg. Two flags guard the chain:
 * acted lets the work start once, and ended makes late callbacks return without effect.
 */
#include "game/online/DKcloudListener.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/platform/platform.h"
#include "engine/services/game_services.h"
#include "engine/services/saved_game.h"
#include "game/battle/ui/DKmsgBox.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/progress/DKplayerdata.h"

namespace {

// Upload and download both use this name, so changing it would hide the backups already stored
// under it.
constexpr const char* kSavedGameName = "rotwatch_backup";
// A name no profile slot can have ("playerdat%i.txt"), so a restore the
// player declines never touches a profile file.
constexpr const char* kStagingFileName = "cloud_staging.dat";
// The device name comes from the service; keep the question a sensible size.
constexpr std::size_t kMaxDeviceNameBytes = 64;
constexpr eng::Color4B kPopBack{0, 0, 0, 128};
constexpr float kPopFontSize = 40;

std::string ui(const char* key) { return DKgamedata::ref().getUIText(key); }

// What the player reads: what went wrong and what to do, in plain words.
// The technical reason (a status code, the client's error, the step that
// failed) goes only to the log.
constexpr const char* kTryAgain = "Check your internet connection\nand try again";
constexpr const char* kStorageHint = "Check device storage free space";
constexpr const char* kBadBackup = "The backup could not be read";

// Both arguments are text keys, looked up separately and joined as two lines.
std::string advice(const char* headline, const char* hint)
{
    return ui(headline) + "\n" + ui(hint);
}

std::string connectionFailed() { return advice("Cloud connection failed", kTryAgain); }

std::string connectionCode(int code) { return dkFormat("connection status [Code%i]", code); }

eng::Vec2 windowCentre()
{
    const eng::Director* director = eng::Director::get();
    const eng::Size size = director ? director->getVisibleSize() : eng::Size{};
    return eng::Vec2{size.width * 0.5f, size.height * 0.5f};
}

// Gives an empty string when there are no file utilities; writeRaw and removeStagingFile both
// check for that.
std::string writablePath(std::string_view fileName)
{
    const eng::FileUtils* files = eng::FileUtils::get();
    return files ? files->writablePathFor(fileName) : std::string();
}

// Cut at a character boundary so a long UTF-8 name stays valid text.
std::string shortDeviceName(const std::string& name)
{
    if (name.size() <= kMaxDeviceNameBytes) {
        return name;
    }
    std::size_t end = kMaxDeviceNameBytes;
    // UTF-8 continuation bytes have the form 10xxxxxx. If a two-byte character fills bytes 63 and
    // 64, name[64] is a continuation byte, so the cut moves back to 63 and drops the whole
    // character. The index is valid because the name is longer than 64 bytes here.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return name.substr(0, end);
}

std::string localTimeText(std::int64_t unixSeconds)
{
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    char text[32] = {};
    // Either call can fail, strftime by returning 0, and the question then shows "?" for the time.
    if (!localtime_r(&seconds, &local) ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) {
        return "?";
    }
    return text;
}

// The two failures differ in what they leave behind: Short means an incomplete file exists and has
// to be deleted, CannotOpen means nothing was written.
enum class WriteResult { Ok, CannotOpen, Short };

WriteResult writeRaw(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!file) {
        return WriteResult::CannotOpen;
    }
    const std::size_t written =
        bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing flushes buffered data, so a full disk may show up only here. The file is closed even
    // after a short write.
    const bool closed = std::fclose(file) == 0;
    return written == bytes.size() && closed ? WriteResult::Ok : WriteResult::Short;
}

}  // namespace

DKcloudListener::DKcloudListener() = default;

DKcloudListener::~DKcloudListener() { removeStagingFile(); }

DKcloudListener* DKcloudListener::create(int mode_, const sReport& report_)
{
    return eng::createAutoreleased(new DKcloudListener, [&](DKcloudListener& listener) {
        return listener.init(mode_, report_);
    });
}

const char* DKcloudListener::getSavedGameName() { return kSavedGameName; }

const char* DKcloudListener::getStagingFileName() { return kStagingFileName; }

std::string DKcloudListener::getStagingPath() { return writablePath(kStagingFileName); }

bool DKcloudListener::init(int mode_, const sReport& report_)
{
    if (!eng::Node::init()) {
        return false;
    }
    mode = mode_;
    report = report_;
    acted = false;
    ended = false;

    log_("Cloud service");

    // The listener is registered before connectCloud so that the answers to its requests arrive
    // here.
    if (eng::GameServices* services = eng::GameServices::get()) {
        services->setListener(this);
    }

    if (DKmsgPop* pop = DKmsgPop::create(ui("Connecting...").c_str(), windowCentre(), sReport{}, 1,
                                         kPopBack, kPopFontSize, 0, false)) {
        addChild(pop, kPopZOrder, kPopTag);
    }

    // This comes last because it can end the request before returning, for instance without a
    // client, and endWithMsg then replaces the pop added above.
    connectCloud();
    return true;
}

void DKcloudListener::log_(std::string_view text)
{
    // For the developer: the player sees only the pops, never this log.
    logText.append(text).append("\n");
    std::fprintf(stderr, "cloud backup: %.*s\n", static_cast<int>(text.size()), text.data());
}

void DKcloudListener::connectCloud()
{
    eng::GameServices* services = eng::GameServices::get();
    if (!services) {
        // No client on this platform: as good as a sign-in that failed.
        onConnectionStatusChanged(eng::game_services_status::kConnectionFailed);
        return;
    }
    // With a player already signed in the work starts directly, without waiting for a status
    // callback. Otherwise onConnectionStatusChanged continues the request.
    if (services->isSignedIn()) {
        doCloudAction();
    } else {
        services->beginUserInitiatedSignIn();
    }
}

void DKcloudListener::onConnectionStatusChanged(int code)
{
    if (ended) {
        return;
    }
    switch (code) {
        case eng::game_services_status::kConnected:
            log_("_CONNECTED");
            doCloudAction();
            return;
        // Authentication alone starts nothing; the work waits for kConnected.
        case eng::game_services_status::kAuthSuccess:
            log_("_AUTH_SUCCESS");
            return;
        // Any other code ends the request, including one that arrives after the work has started.
        default:
            log_(connectionCode(code));
            endWithMsg(connectionFailed());
            return;
    }
}

void DKcloudListener::doCloudAction()
{
    // A client may report "connected" more than once; a second upload or a
    // second restore question would end the request twice.
    if (acted || ended) {
        return;
    }
    acted = true;
    if (mode == kModeUpload) {
        upload();
        return;
    }
    if (eng::GameServices* services = eng::GameServices::get()) {
        // The answer comes to onGameDataNames, which goes on to dnload.
        services->fetchGameDataNames();
    } else {
        endWithoutClient();
    }
}

void DKcloudListener::endWithoutClient()
{
    log_(connectionCode(eng::game_services_status::kConnectionFailed));
    endWithMsg(connectionFailed());
}

// Saves the profile in memory first and then reads its file back, so the bytes sent are those of
// the slot's file with the latest progress.
void DKcloudListener::upload()
{
    DKplayerdata& profile = DKplayerdata::ref();
    if (!profile.save()) {
        log_("playerdat save Failed");
        endWithMsg(advice("Upload failed", kStorageHint));
        return;
    }
    log_("upload:pPLAYERDAT saved");

    std::string fileName;
    profile.getCurrentFilename(fileName);
    const std::string path = writablePath(fileName);
    std::error_code ec;
    // With an error code passed in, file_size reports a missing file through ec instead of
    // throwing; the check below relies on that.
    const std::uintmax_t size = path.empty() ? 0 : std::filesystem::file_size(path, ec);
    const eng::FileUtils* files = eng::FileUtils::get();
    std::optional<std::vector<std::uint8_t>> bytes;
    if (files && !ec) {
        bytes = files->getFileData(path);
    }
    // A saved profile is never empty, so a zero-length read is a failure too.
    if (ec || !bytes || bytes->empty() || bytes->size() < size) {
        log_("wrong file size");
        endWithMsg(advice("Upload failed", kStorageHint));
        return;
    }
    log_(dkFormat("upload:pPLAYERDAT read file comp: %s %zu bytes", fileName.c_str(),
                  bytes->size()));
    if (eng::GameServices* services = eng::GameServices::get()) {
        services->saveGameData(kSavedGameName, *bytes);
    } else {
        endWithoutClient();
    }
}

void DKcloudListener::onSaveGameData(bool success, const std::string& error)
{
    if (ended) {
        return;
    }
    if (!success) {
        log_(error);
    }
    endWithMsg(success ? ui("Upload complete") : advice("Upload failed", kTryAgain));
}

void DKcloudListener::onGameDataNames(const std::vector<std::string>& names,
                                      const std::string& error)
{
    if (ended) {
        return;
    }
    // The error is tested before the empty list, so a failed listing is not shown as having no
    // save data.
    if (!error.empty()) {
        log_(error);
        endWithMsg(advice("Download failed", kTryAgain));
        return;
    }
    log_("DataName:");
    for (const std::string& name : names) {
        log_(name);
    }
    if (names.empty()) {
        endWithMsg(ui("No save data on the cloud"));
        return;
    }
    // The names are only logged and tested for being empty; dnload asks for the fixed name
    // whatever the list holds.
    dnload();
}

void DKcloudListener::dnload()
{
    if (eng::GameServices* services = eng::GameServices::get()) {
        services->loadGameData(kSavedGameName);
    } else {
        endWithoutClient();
    }
}

void DKcloudListener::onLoadGameData(const eng::SavedGame* savedGame, const std::string& error)
{
    if (ended) {
        return;
    }
    // A null game with an error text is a failed download, while one without an error means
    // nothing is stored.
    if (!savedGame) {
        if (!error.empty()) {
            log_(error);
            endWithMsg(advice("Download failed", kTryAgain));
        } else {
            log_("LoadCloudData - no data with no error");
            endWithMsg(ui("No save data on the cloud"));
        }
        return;
    }

    DKplayerdata& profile = DKplayerdata::ref();
    // Current progress is written to disk before the restore goes further; if that fails, the
    // request ends with no staging file written.
    if (!profile.save()) {
        log_("save failed [curdata]");
        endWithMsg(advice("Download failed", kStorageHint));
        return;
    }

    const std::string staging = getStagingPath();
    switch (writeRaw(staging, savedGame->data)) {
        case WriteResult::CannotOpen:
            log_("open file failed [write cloud data]");
            endWithMsg(advice("Download failed", kStorageHint));
            return;
        case WriteResult::Short:
            removeStagingFile();
            log_("wrong file write size [write cloud data]");
            endWithMsg(advice("Download failed", kStorageHint));
            return;
        case WriteResult::Ok:
            break;
    }
    log_("LoadCloudData:write cloud data: ok");
    std::string currencies;
    profile.logPlayerZStat(currencies);
    log_(dkFormat("backupdat:%s filename:%s", currencies.c_str(), kStagingFileName));
    // The saved game is needed only during this call: the question's text is built from it at
    // once, and the answer works from the staging file.
    showQuestion(*savedGame);
}

void DKcloudListener::showQuestion(const eng::SavedGame& savedGame)
{
    std::string text = "[" + shortDeviceName(savedGame.deviceName) + "] " +
                       localTimeText(savedGame.lastModified) + "\n" +
                       ui("Do you want to use this save data?");
    if (DKmsgBox* box = DKmsgBox::create(text.c_str(), "", kQuestionTag, 1,
                                         sReport(this, &DKcloudListener::onloadCloudDataMsg))) {
        // The question stacks above the status pop, which stays in place until endWithMsg replaces
        // it.
        addChild(box, kQuestionZOrder);
    } else {
        // A question that cannot be shown counts as a refusal, leaving the profile as it was.
        removeStagingFile();
        endWithMsg(ui("Task was canceled"));
    }
}

void DKcloudListener::onloadCloudDataMsg(eng::Ref* sender)
{
    const auto* box = dynamic_cast<DKmsgBox*>(sender);
    // Only an explicit yes goes on; a sender that is not a message box is treated as a no.
    if (!box || box->getResult() != DKmsgBox::kYes) {
        removeStagingFile();
        endWithMsg(ui("Task was canceled"));
        return;
    }
    DKplayerdata& profile = DKplayerdata::ref();
    // The restored profile goes into the slot the player is using, so no other
    // slot is overwritten; a file that fails the profile's checks changes nothing.
    const bool loaded = profile.loadFromFile(getStagingPath());
    // The file has been read by now, so it goes whether or not the load succeeded.
    removeStagingFile();
    if (!loaded) {
        log_("load failed [cloud data]");
        endWithMsg(advice("Download failed", kBadBackup));
        return;
    }
    std::string currencies;
    profile.logPlayerZStat(currencies);
    log_(dkFormat("onloadCloudDataMsg: idx:%i clouddat:%s", profile.slot, currencies.c_str()));
    // The receiver may remove this listener from its parent during the call; the extra reference
    // keeps it alive until endWithMsg has run.
    eng::RefPtr<DKcloudListener> self(this);
    const sReport owner = report;
    owner.call(this);
    endWithMsg(ui("Download complete"));
}

void DKcloudListener::endWithMsg(const std::string& text)
{
    if (ended) {
        return;
    }
    // Set before the pop is created, so a nested or later call cannot show a second message.
    ended = true;
    // The status pop goes only once its replacement exists, so the request
    // never ends with nothing on the screen.
    DKmsgPop* pop =
        DKmsgPop::create(text.c_str(), windowCentre(), sReport(this, &DKcloudListener::onClosing),
                         0, kPopBack, kPopFontSize, 0, false);
    if (!pop) {
        // No pop to tap: the closing message is the platform's box, which
        // returns once read; the listener then goes on the next frame.
        eng::showMessageBox(text, ui("CLOUD BACKUP"));
        removeChildByTag(kPopTag, true);
        // Removal is left to an action because this can run inside init, before the listener has a
        // parent to be removed from.
        runAction(eng::Sequence::create({eng::DelayTime::create(0), eng::RemoveSelf::create()}));
        return;
    }
    // Both pops share one tag, so the old one has to go before the new one is added.
    removeChildByTag(kPopTag, true);
    // The pop leaves its own removal to onClosing, which takes it out together with the listener.
    pop->setRemoveOnClose(false);
    addChild(pop, kPopZOrder, kPopTag);
}

void DKcloudListener::onClosing(eng::Ref*)
{
    // Leaving the parent may drop the last reference, so this one holds the object until the
    // method returns.
    eng::RefPtr<DKcloudListener> self(this);
    removeChildByTag(kPopTag, true);
    removeFromParentAndCleanup(true);
}

// Does nothing when the file is absent, so repeated calls are harmless. The destructor calls it
// too, and the error code keeps file system failures from throwing there.
void DKcloudListener::removeStagingFile() const
{
    const std::string path = getStagingPath();
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        std::filesystem::remove(path, ec);
    }
}
