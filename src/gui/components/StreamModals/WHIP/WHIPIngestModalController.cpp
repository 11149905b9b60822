/*
 * Shows the server URL and bearer token with which a WHIP client publishes into the current room,
 * and lets the user ask for a new token. Open stores weak pointers to the window and the room and
 * then requests the connection info. The initial fetch and refreshKey both end in SetStreamKey, so
 * the view follows a single property for the token. A failed request is logged and leaves the
 * fields as they were.
 */
#include "WHIPIngestModalController.h"
#include "components/StreamModals/DialogItemOpener.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"
#include "services/DeepLink.h"
#include "services/Toast.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/WHIPConnectionInfoEntity.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>

namespace {

constexpr const char *WHIPIngestModalControllerCategory = "WHIP";

const QString WHIPIngestModalDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/WHIP/WHIPIngestModal.qml");

// The token is a credential: failures are logged by the service's code and text only, never with a value.
void LogWHIPFailure(const char *format, const Corvanta::Backend::Exception &exception)
{
    // The format needs exactly two %s, the first for the code and the second for the description.
    LOG(Corvanta::Logger::Error, WHIPIngestModalControllerCategory, format, exception.GetCode().c_str(),
        exception.GetDescription().c_str());
}

} // namespace

// Starts without a parent item; the parent given to Open is handed on to OpenRoomDialog.
WHIPIngestModalController::WHIPIngestModalController() : QQuickItem(nullptr) {}

WHIPIngestModalController *WHIPIngestModalController::Open(std::shared_ptr<ViewContext> window, QQuickItem *parent)
{
    auto *dialog = OpenRoomDialog<WHIPIngestModalController>(
        window, parent, WHIPIngestModalDocument,
        [&window](WHIPIngestModalController &controller, const std::shared_ptr<LiveRoom> &liveRoom) {
            controller.mainWindow = window;
            controller.room = liveRoom;
        },
        "openWHIPIngestModal");
    if (!dialog)
        return nullptr;
    // Runs only after the room pointer is set, since the request is made with the room's id.
    dialog->FetchConnectionInfo();
    return dialog;
}

// Answers reach the dialog on its own thread, and not at all once it is gone.
void WHIPIngestModalController::FetchConnectionInfo()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    ThenOnThreadOf(this, Corvanta::Backend::BackendAPIService::Instance()->GetWHIPConnectionInfo(locked->GetRoomId()),
                   [this](const Corvanta::Backend::WHIPConnectionInfoEntity &info) {
                       // URL and token are optional independently of each other: an answer with
                       // only a URL updates the URL and leaves the key field alone.
                       if (info.serverUrl)
                           SetServerURL(QString::fromStdString(*info.serverUrl));
                       // The bearer token is what the view shows as the stream key.
                       if (info.bearerToken)
                           SetStreamKey(QString::fromStdString(*info.bearerToken));
                   })
        .onFailed(this, [](const Corvanta::Backend::Exception &exception) {
            LogWHIPFailure("Error fetching WHIP connection info: %s %s", exception);
        });
}

// The old key stays visible until the answer arrives, so the view has no empty moment in between.
// If the room is gone, no request is made.
void WHIPIngestModalController::refreshKey()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    ThenOnThreadOf(this, Corvanta::Backend::BackendAPIService::Instance()->RefreshWHIPKey(locked->GetRoomId()),
                   [this](const std::optional<std::string> &token) {
                       // An answer without a token is no failure: nothing is logged and the key
                       // shown remains.
                       if (token)
                           SetStreamKey(QString::fromStdString(*token));
                   })
        .onFailed(this, [](const Corvanta::Backend::Exception &exception) {
            LogWHIPFailure("Error refreshing WHIP stream key: %s %s", exception);
        });
}

void WHIPIngestModalController::showCopyToast()
{
    if (const auto window = mainWindow.lock())
        window->ShowToast(ToastRequest{Toast::Type::Success, {}, "Copied to your clipboard", false}, false);
}

void WHIPIngestModalController::closeModal()
{
    // Casting an empty pointer gives an empty pointer, so this one test covers both a room that is
    // gone and one that is not a LiveRoom.
    if (const auto liveRoom = std::dynamic_pointer_cast<LiveRoom>(room.lock()))
        liveRoom->GetDialogs().CloseWHIPIngestModal();
}

void WHIPIngestModalController::SetServerURL(const QString &url)
{
    // Stops repeats, so a second answer with the same URL causes no signal and no new evaluation
    // of the bindings.
    if (serverURL == url)
        return;
    serverURL = url;
    emit ServerURLChanged();
}

void WHIPIngestModalController::SetStreamKey(const QString &key)
{
    // Serves the fetch and the refresh alike; bindings are told only when the key really differs.
    if (streamKey == key)
        return;
    streamKey = key;
    emit StreamKeyChanged();
}

QString WHIPIngestModalController::GetHelpArticleLink() const
{
    return BuildHelpCenterLink().toString() + QStringLiteral("/articles/51673718756371-Stream-with-OBS-and-WHIP");
}

void WHIPIngestModalController::componentComplete()
{
    // The base class must still be told that the item is complete. The fetch is started by Open
    // and not here, because it depends on the room pointer that Open's set-up supplies.
    QQuickItem::componentComplete();
}
