/*
 * Turns the requests of the room cards into pop-ups, back-end calls and clipboard text. Each
 * pop-up is held in a QPointer that doubles as the mark that one is open; its controller is found
 * by object name inside the pop-up and its signals are connected here. Back-end answers come back
 * on this object's thread and end in a toast, a notice or RoomUpdated, which the view controller
 * answers by refreshing the dashboard's state. SetMainWindow has to come first, since pop-ups and
 * toasts need the window.
 */
#include "DashboardRoomsController.h"

#include "DashboardToast.h"
#include "components/RoomAccessSettings/RoomAccessSettingsController.h"
#include "components/RoomSettings/RoomSettingsController.h"
#include "components/StreamModals/AppleTV/AppleTVAttachModalController.h"
#include "components/StreamModals/AppleTV/AppleTVModal.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Backend/BackendAPIService.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The path follows the host name directly, so it must begin with a slash: a room hash of abc is
// passed as /rooms/abc. The host name is asked for on every call, so a link follows the back end
// in use at that moment.
QString WebHostLink(const QString &path)
{
    return QStringLiteral("https://") + QString::fromStdString(Corvanta::Backend::BackendAPIService::Instance()->GetHostname())
           + path;
}

// Null when the window, its scene or the root item is missing. Callers keep the returned pointer
// while they use the raw item, so that the root outlives the making of a pop-up under it.
std::shared_ptr<QQuickItem> RootItemOf(const std::shared_ptr<ViewContext> &window)
{
    const auto scene = window ? window->GetSceneWindow() : nullptr;
    return scene ? scene->GetRootItem().lock() : nullptr;
}

} // namespace

void DashboardRoomsController::SetMainWindow(std::weak_ptr<ViewContext> window)
{
    mainWindow = std::move(window);
    // A second call would connect again, and each answer would then be handled and shown twice.
    connect(Corvanta::Backend::AppleTVServiceClient::Instance().get(),
            &Corvanta::Backend::AppleTVServiceClient::OnDeviceLoginApproved, this,
            &DashboardRoomsController::OnDeviceLoginApproved);
}

void DashboardRoomsController::OnDeviceLoginApproved(const std::string &, bool approved)
{
    CloseAppleTVPopup();
    if (approved)
        ShowDashboardToast(mainWindow, Toast::Type::Success, {}, "Your Apple TV is connected");
    else
        ShowDashboardToast(mainWindow, Toast::Type::Error, "Request denied", "Please check with your room admin");
}

void DashboardRoomsController::showAppleTVPopup(const QString &roomId)
{
    // Unlike the other pop-ups, an open one is replaced rather than kept, since the new request
    // may name another room. It is closed even if no root item is found for the next.
    CloseAppleTVPopup();
    const auto window = mainWindow.lock();
    const auto root = RootItemOf(window);
    if (!root)
        return;
    appleTVPopup = AppleTVAttachModalController::Open(mainWindow, root.get(), roomId.toStdString(), 0);
    ConnectCloseAppleTVModal(appleTVPopup, this, [this](AppleTVModal) { CloseAppleTVPopup(); });
}

void DashboardRoomsController::showRoomAccessPopup(const QString &roomHash, const QString &roomId, bool isPublic)
{
    // False also means that a pop-up was already open; its signals are connected already, and
    // going on would connect them a second time.
    if (!OpenPopup(roomAccessPopup, [&](const std::shared_ptr<ViewContext> &window, QQuickItem *root) {
            return RoomAccessSettingsController::Open(window, root, roomHash.toStdString(), roomId.toStdString(),
                                                      isPublic);
        }))
        return;
    // Queued because the slot deletes the pop-up that contains the sender: run directly, it would
    // destroy the controller while that is still emitting its signal.
    if (auto *controller = roomAccessPopup->findChild<RoomAccessSettingsController *>(
            QStringLiteral("roomAccessController"), Qt::FindChildrenRecursively))
        connect(controller, &RoomAccessSettingsController::RoomAccessPopupDeleted, this,
                &DashboardRoomsController::CloseRoomAccessPopup, Qt::QueuedConnection);
}

void DashboardRoomsController::showRoomSettingsPopup(const QString &roomId, const QString &roomName, bool isPublic)
{
    if (OpenPopup(roomSettingsPopup, [&](const std::shared_ptr<ViewContext> &window, QQuickItem *root) {
            return RoomSettingsController::Open(window, root, roomId, roomName, isPublic);
        }))
        ConnectRoomSettingsPopup();
}

void DashboardRoomsController::showCreateRoomPopup()
{
    // Creating a room and editing one share the same pointer, so neither pop-up opens while the
    // other is showing.
    if (OpenPopup(roomSettingsPopup, &RoomSettingsController::CreateNewRoomPopup))
        ConnectRoomSettingsPopup();
}

template<typename Open>
bool DashboardRoomsController::OpenPopup(QPointer<QQuickItem> &popup, Open open)
{
    // The pointer turns null by itself when the item is destroyed, so a pop-up that went away
    // without passing through a Close method does not block the next one.
    if (popup)
        return false;
    const auto window = mainWindow.lock();
    const auto root = RootItemOf(window);
    if (!root)
        return false;
    popup = open(window, root.get());
    return popup != nullptr;
}

void DashboardRoomsController::ConnectRoomSettingsPopup()
{
    auto *controller = roomSettingsPopup->findChild<RoomSettingsController *>(QStringLiteral("roomSettingsController"),
                                                                               Qt::FindChildrenRecursively);
    if (!controller)
        return;
    // Queued: the dashboard gives way to the lobby only after the pop-up has returned from its signal.
    connect(
        controller, &RoomSettingsController::RoomCreated, this,
        [this](const std::string &roomHash) {
            if (const auto window = mainWindow.lock())
                window->LoadLobbyView(roomHash, RoomMode::Conference, false);
        },
        Qt::QueuedConnection);
    // Signal to signal: a saved change refreshes the dashboard at once, while the pop-up stays
    // open until its own closing signal.
    connect(controller, &RoomSettingsController::RoomUpdated, this, &DashboardRoomsController::RoomUpdated);
    connect(controller, &RoomSettingsController::RoomSettingsPopupDeleted, this,
            &DashboardRoomsController::CloseRoomSettingsPopup, Qt::QueuedConnection);
}

void DashboardRoomsController::CloseAppleTVPopup()
{
    RemoveViewItem(appleTVPopup);
    // Cleared by hand so that the pointer is free right away, whenever the item itself is
    // destroyed.
    appleTVPopup.clear();
}

void DashboardRoomsController::CloseRoomAccessPopup()
{
    DeleteViewItemNow(roomAccessPopup);
    roomAccessPopup.clear();
}

void DashboardRoomsController::CloseRoomSettingsPopup()
{
    DeleteViewItemNow(roomSettingsPopup);
    roomSettingsPopup.clear();
}

void DashboardRoomsController::streamOnlyRoom(const QString &roomHash)
{
    // Enters through the same room access step as Dashboard::JoinRoomWithHash, differing only in
    // the fixed mode.
    if (const auto window = mainWindow.lock())
        window->LoadRoomAccess(roomHash.toStdString(), RoomMode::StreamOnly, false);
}

void DashboardRoomsController::copyRoomLink(const QString &roomHash)
{
    QGuiApplication::clipboard()->setText(WebHostLink(QStringLiteral("/rooms/") + roomHash), QClipboard::Clipboard);
    ShowDashboardToast(mainWindow, Toast::Type::Success, {}, "Room link copied to your clipboard");
}

QString DashboardRoomsController::getRecordingsURL(const QString &roomId) const
{
    return WebHostLink(QStringLiteral("/recordings/") + roomId);
}

// The back end answers on its own threads; the answers are taken on this controller's thread, and
// dropped with the controller when the user has left the dashboard in the meantime.
void DashboardRoomsController::deleteRoom(const QString &roomId)
{
    ThenOnThreadOf(this, Corvanta::Backend::BackendAPIService::Instance()->DeleteRoom(roomId.toStdString()), [this] {
        emit RoomUpdated();
    }).onFailed(this, [this] { ShowDashboardToast(mainWindow, Toast::Type::Error, {}, "Error deleting room"); });
}

void DashboardRoomsController::removeRoomFromDashboard(const QString &roomId)
{
    // Success leads to a notice that the user has to read, where deleteRoom merely refreshes; a
    // failure gives a toast and leaves the rooms as they are.
    ThenOnThreadOf(this,
                   Corvanta::Backend::BackendAPIService::Instance()->RemoveRoomFromDashboard(roomId.toStdString()),
                   [this] { ShowRemovalNotice(); })
        .onFailed(this, [this] {
            ShowDashboardToast(mainWindow, Toast::Type::Error, {}, "Error removing room from dashboard");
        });
}

void DashboardRoomsController::ShowRemovalNotice()
{
    const auto window = SceneWindowOf(mainWindow);
    // Making the notice needs both the scene and a living QML engine; either may have gone while
    // the back end was answering.
    if (!window || window->GetQmlEngine().expired())
        return;
    // The notice stays under the scene's root item, closed, once the user has read it. It opens once
    // it is complete and in the scene: a pop-up opened while it is still being made has no window.
    QObject *notice = CreateSceneObject(
        window, QUrl(QStringLiteral("qrc:/corvanta/gui/components/RemoveRoomDashboard/RemoveRoomSuccess.qml")),
        [](QObject *object) { return qobject_cast<QQuickItem *>(object) != nullptr; });
    CallQmlFunction(notice, "open");
    emit RoomUpdated();
}
