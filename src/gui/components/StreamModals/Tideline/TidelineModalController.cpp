/*
 * Opens the dialog for a room, asks the backend for that room's stream configuration and puts the
 * answer into properties the view is bound to. Open sets the room and window first, then starts
 * the fetch, which needs the room's id. If the configuration brings no stream key, a second
 * request creates one. The room and window are held weakly, so an open dialog keeps neither alive,
 * and each use locks the pointer and does nothing when the object is gone.
 */
#include "TidelineModalController.h"
#include "components/StreamModals/DialogItemOpener.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"
#include "services/DeepLink.h"
#include "services/Toast.h"

#include "SettingsKeys.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/Backend/StreamConfigEntity.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>

namespace {

constexpr const char *TidelineModalControllerCategory = "Tideline";

const QString TidelineModalControllerDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/Tideline/TidelineModal.qml");

} // namespace

TidelineModalController::~TidelineModalController() = default;

TidelineModalController *TidelineModalController::Open(std::shared_ptr<ViewContext> window, QQuickItem *parent)
{
    auto *dialog = OpenRoomDialog<TidelineModalController>(
        window, parent, TidelineModalControllerDocument,
        [&window](TidelineModalController &controller, const std::shared_ptr<LiveRoom> &liveRoom) {
            controller.mainWindow = window;
            controller.room = liveRoom;
        });
    if (!dialog)
        return nullptr;
    // Has to follow the set-up above: without the room pointer the fetch returns at once and the
    // fields stay empty.
    dialog->fetchStreamConfig();
    return dialog;
}

void TidelineModalController::SetServerName(const QString &name)
{
    // An unchanged value emits nothing, so a view that writes back what it has just read starts no
    // further round of updates. The other two setters do the same.
    if (name == serverName)
        return;
    serverName = name;
    emit ServerNameChanged();
}

void TidelineModalController::SetServerRoom(const QString &room)
{
    if (room == serverRoom)
        return;
    // Changes the shown text only; requests and closing go by the room pointer, not by this
    // string.
    serverRoom = room;
    emit ServerRoomChanged();
}

void TidelineModalController::SetStreamKey(const QString &key)
{
    if (key == streamKey)
        return;
    streamKey = key;
    emit StreamKeyChanged();
}

// The answers come back on the core's threads: they fill the dialog on its own thread, and an answer
// that arrives after the dialog closed is dropped with it.
void TidelineModalController::fetchStreamConfig()
{
    const auto liveRoom = room.lock();
    if (!liveRoom)
        return;
    const std::string roomId = liveRoom->GetRoomId();
    // The room's id is already known, so it is shown without waiting for the backend and remains
    // if the request fails.
    SetServerRoom(QString::fromStdString(roomId));
    ThenOnThreadOf(this, Corvanta::Backend::BackendAPIService::Instance()->GetTidelineStreamConfig(roomId),
                   [this](const Corvanta::Backend::StreamConfigEntity &config) {
                       SetServerName(QString::fromStdString(config.serverName));
                       // The key is optional in the answer. When it is absent the server name is
                       // already shown, and the key field fills once the second request is
                       // answered.
                       if (config.streamKey)
                           SetStreamKey(QString::fromStdString(*config.streamKey));
                       else
                           createStreamKey();
                   })
        .onFailed(this,
                  [](const Corvanta::Backend::Exception &error) {
                      // This handler takes the backend's own exceptions; the one after it takes
                      // any other exception, without logging, so that none is left unhandled in
                      // the future.
                      LOG(Corvanta::Logger::Error, TidelineModalControllerCategory,
                          "Error fetching Tideline Stream config: %s %s", error.GetCode().c_str(),
                          error.GetDescription().c_str());
                  })
        .onFailed(this, [] {});
}

// Reached from the view as well as from fetchStreamConfig. The request carries no room id, so it
// works without locking the room; a new key replaces the one shown.
void TidelineModalController::createStreamKey()
{
    // A failed creation keeps the key shown; the user can ask again.
    ThenOnThreadOf(this, Corvanta::Backend::BackendAPIService::Instance()->CreateStreamKey(),
                   [this](const std::string &key) { SetStreamKey(QString::fromStdString(key)); })
        .onFailed(this, [] {});
}

QString TidelineModalController::GetDownloadPageLink() const
{
    // The fallback is built from the current web domain and is used when the setting gives no page
    // of its own. The property is CONSTANT, so a later change of the setting is not announced to
    // the view.
    const std::string fallback = "https://" + GetWebDomain().toStdString() + "/tideline/download";
    return QString::fromStdString(
        Corvanta::Configuration::GetPropertyString(Corvanta::Settings::TidelineDownloadPage, fallback));
}

QString TidelineModalController::GetStreamKeysArticleLink() const
{
    const std::string fallback = BuildHelpCenterLink().toString().toStdString() + "/articles/tideline-stream-keys";
    return QString::fromStdString(
        Corvanta::Configuration::GetPropertyString(Corvanta::Settings::TidelineStreamKeysArticle, fallback));
}

void TidelineModalController::showCopyToast()
{
    const auto window = mainWindow.lock();
    if (!window)
        return;
    window->ShowToast(ToastRequest{Toast::Type::Success, {}, tr("Copied to your clipboard").toStdString(), false},
                      false);
}

void TidelineModalController::closeModal()
{
    // Closing goes through the room's dialogs instead of deleting the item here; once the room is
    // gone the call does nothing.
    if (const auto liveRoom = room.lock())
        liveRoom->GetDialogs().CloseTidelineStreamSettingsModal();
}
