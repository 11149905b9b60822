#include "LiveRoom.h"

#include "CorvantaApp.h"
#include "RoomAccess.h"
#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/Recordings/StartRecordingModalController.h"
#include "components/RoomAccessSettings/RoomAccessSettingsController.h"
#include "components/RoomSettings/RoomSettingsController.h"
#include "components/StreamModals/AppleTV/AppleTVAttachModalController.h"
#include "components/StreamModals/AppleTV/AppleTVRequestModalController.h"
#include "components/StreamModals/DeckLink/DeckLinkModalController.h"
#include "components/StreamModals/DeckLinkOutput/DeckLinkOutputModalController.h"
#include "components/StreamModals/Device/DeviceStreamModalController.h"
#include "components/StreamModals/File/FileStreamModalController.h"
#include "components/StreamModals/Lodestar/LodestarModalController.h"
#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsController.h"
#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsModalController.h"
#include "components/StreamModals/NDI/NDIModalController.h"
#include "components/StreamModals/Screenshare/ScreenshareModalController.h"
#include "components/StreamModals/Tideline/TidelineModalController.h"
#include "components/StreamModals/WHIP/WHIPIngestModalController.h"
#include "utils/ThreadHandOff.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/ScreenCapturePreview.h>

#include <QQuickItem>
#include <QThread>

namespace {

// Takes a dialog out of the scene at once; the item itself goes on the event loop's next turn, so a
// dialog may ask for its own closing from inside one of its handlers.
void RemoveDialogItem(DialogItemPointer &member)
{
    QQuickItem *item = member;
    if (!item)
        return;
    item->setVisible(false);
    item->setParent(nullptr);
    item->setParentItem(nullptr);
    item->deleteLater();
    member = nullptr;
}

// Pop-ups stay in the tree of their parent item until they are deleted.
void RemovePopupItem(DialogItemPointer &member)
{
    QQuickItem *item = member;
    if (!item)
        return;
    item->setVisible(false);
    item->setParent(nullptr);
    item->deleteLater();
    member = nullptr;
}

} // namespace

QQuickItem *LiveRoom::GetDialogParent() const
{
    return liveRoomViewController;
}

void LiveRoom::ReplaceDialog(DialogItemPointer &member, void (LiveRoom::*close)(),
                             std::optional<Corvanta::StreamType> trackedType,
                             const std::function<QQuickItem *(const std::shared_ptr<MainWindow> &, QQuickItem *)> &open)
{
    (this->*close)();
    if (trackedType)
        TrackStreamDialogOpened(*trackedType);
    const auto window = mainWindow.lock();
    if (!window)
        return;
    member = open(window, GetDialogParent());
}

void LiveRoom::ShowDeckLinkStreamModal()
{
    ReplaceDialog(deckLinkStreamModal, &LiveRoom::CloseDeckLinkStreamModal, Corvanta::StreamType::DeckLink,
                  &DeckLinkModalController::Open);
}

void LiveRoom::CloseDeckLinkStreamModal()
{
    RemoveDialogItem(deckLinkStreamModal);
}

void LiveRoom::ShowDeckLinkOutputModal(const std::string &streamId)
{
    ReplaceDialog(deckLinkOutputModal, &LiveRoom::CloseDeckLinkOutputModal, std::nullopt,
                  [&](const std::shared_ptr<MainWindow> &window, QQuickItem *parent) {
                      return DeckLinkOutputModalController::Open(window, parent, streamId);
                  });
}

void LiveRoom::CloseDeckLinkOutputModal()
{
    RemoveDialogItem(deckLinkOutputModal);
}

void LiveRoom::ShowDeviceStreamModal(int kind)
{
    std::optional<Corvanta::StreamType> type;
    if (kind == 0)
        type = Corvanta::StreamType::Device;
    else if (kind == 1)
        type = Corvanta::StreamType::Elgato;
    ReplaceDialog(deviceStreamModal, &LiveRoom::CloseDeviceStreamModal, type,
                  [kind](const std::shared_ptr<MainWindow> &window, QQuickItem *parent) {
                      return DeviceStreamModalController::Open(window, parent, kind);
                  });
}

void LiveRoom::CloseDeviceStreamModal()
{
    RemoveDialogItem(deviceStreamModal);
}

// Like every other stream dialog this one closes a held dialog of its kind first, so that no dialog
// is left on screen without the room knowing of it.
void LiveRoom::ShowTidelineStreamSettingsModal()
{
    ReplaceDialog(tidelineStreamSettingsModal, &LiveRoom::CloseTidelineStreamSettingsModal,
                  Corvanta::StreamType::Tideline, &TidelineModalController::Open);
}

void LiveRoom::CloseTidelineStreamSettingsModal()
{
    RemoveDialogItem(tidelineStreamSettingsModal);
}

void LiveRoom::ShowLodestarStreamModal(int specialization)
{
    ReplaceDialog(lodestarStreamModal, &LiveRoom::CloseLodestarStreamModal, Corvanta::StreamType::Lodestar,
                  [specialization](const std::shared_ptr<MainWindow> &window, QQuickItem *parent) {
                      return LodestarModalController::Open(window, parent, specialization);
                  });
}

void LiveRoom::CloseLodestarStreamModal()
{
    RemoveDialogItem(lodestarStreamModal);
}

void LiveRoom::ShowFileStreamModal(Corvanta::StreamType type, bool flag, const std::string &firstText,
                                   const std::string &secondText)
{
    ReplaceDialog(fileStreamModal, &LiveRoom::CloseFileStreamModal, type,
                  [&](const std::shared_ptr<MainWindow> &window, QQuickItem *parent) {
                      return FileStreamModalController::Open(window, parent, type == Corvanta::StreamType::URL, flag,
                                                             firstText, secondText);
                  });
}

void LiveRoom::CloseFileStreamModal()
{
    RemoveDialogItem(fileStreamModal);
}

void LiveRoom::ShowNDIStreamModal()
{
    ReplaceDialog(ndiStreamModal, &LiveRoom::CloseNDIStreamModal, Corvanta::StreamType::NDI, &NDIModalController::Open);
}

void LiveRoom::CloseNDIStreamModal()
{
    RemoveDialogItem(ndiStreamModal);
}

void LiveRoom::ShowWHIPIngestModal()
{
    ReplaceDialog(whipIngestModal, &LiveRoom::CloseWHIPIngestModal, Corvanta::StreamType::WHIP,
                  &WHIPIngestModalController::Open);
}

void LiveRoom::CloseWHIPIngestModal()
{
    RemoveDialogItem(whipIngestModal);
}

void LiveRoom::ShowScreenShareModal()
{
    CloseScreenShareModal();
    TrackStreamDialogOpened(Corvanta::StreamType::Screenshare);
    {
        std::lock_guard lock(previewMutex);
        if (!screenCapturePreview)
            screenCapturePreview = std::make_shared<Corvanta::ScreenCapturePreview>();
    }
    if (const auto window = mainWindow.lock())
        screenShareModal = ScreenshareModalController::Open(window, GetDialogParent());
}

void LiveRoom::CloseScreenShareModal()
{
    if (!screenShareModal)
        return;
    {
        std::lock_guard lock(previewMutex);
        screenCapturePreview.reset();
    }
    RemoveDialogItem(screenShareModal);
}

void LiveRoom::ShowStartRecordingModal()
{
    const auto access = GetRoomAccess();
    const bool current = access && access->IsRoomNonLegacyRecordingEnabled();
    ReplaceDialog(startRecordingModal, &LiveRoom::CloseStartRecordingModal, std::nullopt,
                  current ? &StartRecordingModalController::Open : &StartRecordingModalController::OpenLegacy);
}

void LiveRoom::CloseStartRecordingModal()
{
    RemoveDialogItem(startRecordingModal);
}

void LiveRoom::ShowMainDeviceSettingsModal()
{
    CloseMainDeviceSettingsModal();
    const auto window = mainWindow.lock();
    if (!window)
        return;
    auto controller = MainDeviceSettingsController::Create(WeakFromThis(), true, std::nullopt);
    {
        std::lock_guard lock(deviceSettingsMutex);
        mainDeviceSettingsController = std::move(controller);
    }
    mainDeviceSettingsModal = MainDeviceSettingsModalController::Open(window, GetDialogParent());
    emit MainDeviceSettingsOpenedChanged();
}

void LiveRoom::CloseMainDeviceSettingsModal()
{
    if (!mainDeviceSettingsModal)
        return;
    RemoveDialogItem(mainDeviceSettingsModal);
    emit MainDeviceSettingsOpenedChanged();
}

void LiveRoom::ShowAppleTVAttachModal()
{
    CloseAppleTVModal(AppleTVModal::Attach, true);
    const auto window = mainWindow.lock();
    if (!window)
        return;
    appleTVModal = AppleTVAttachModalController::Open(window, GetDialogParent(), GetRoomId(), 1);
    ConnectCloseAppleTVModal(appleTVModal, this, [this](AppleTVModal kind) { CloseAppleTVModal(kind, false); });
    appleTVModalKind = AppleTVModal::Attach;
}

void LiveRoom::ShowAppleTVRequestModal(const std::string &firstText, const std::string &secondText)
{
    // The request comes from the TV-device service, which may announce it on the core's threads.
    if (QThread::currentThread() != thread()) {
        RunOnThreadOf(this, [weak = WeakFromThis(), firstText, secondText] {
            if (const auto room = weak.lock())
                room->ShowAppleTVRequestModal(firstText, secondText);
        });
        return;
    }
    CloseAppleTVModal(AppleTVModal::Request, true);
    const auto window = mainWindow.lock();
    if (!window)
        return;
    appleTVModal = AppleTVRequestModalController::Open(window, GetDialogParent(), firstText, secondText);
    ConnectCloseAppleTVModal(appleTVModal, this, [this](AppleTVModal kind) { CloseAppleTVModal(kind, false); });
    appleTVModalKind = AppleTVModal::Request;
}

void LiveRoom::CloseAppleTVModal(AppleTVModal kind, bool force)
{
    if (appleTVModalKind == kind || force)
        RemoveDialogItem(appleTVModal);
}

void LiveRoom::ShowRoomAccessPopup()
{
    if (roomAccessPopup)
        return;
    const auto window = mainWindow.lock();
    if (!window)
        return;
    roomAccessPopup =
        RoomAccessSettingsController::Open(window, GetDialogParent(), GetRoomHash(), GetRoomId(), IsRoomPublic());
    if (!roomAccessPopup)
        return;
    if (auto *controller = roomAccessPopup->findChild<RoomAccessSettingsController *>(
            QStringLiteral("roomAccessController"), Qt::FindChildrenRecursively))
        connect(controller, &RoomAccessSettingsController::RoomAccessPopupDeleted, this,
                &LiveRoom::CloseRoomAccessPopup, Qt::QueuedConnection);
}

void LiveRoom::CloseRoomAccessPopup()
{
    RemovePopupItem(roomAccessPopup);
}

void LiveRoom::ShowRoomSettingsPopup()
{
    if (roomSettingsPopup)
        return;
    const auto window = mainWindow.lock();
    if (!window)
        return;
    roomSettingsPopup =
        RoomSettingsController::Open(window, GetDialogParent(), GetRoomId(), GetRoomName(), IsRoomPublic());
    if (!roomSettingsPopup)
        return;
    if (auto *controller = roomSettingsPopup->findChild<RoomSettingsController *>(
            QStringLiteral("roomSettingsController"), Qt::FindChildrenRecursively)) {
        connect(controller, &RoomSettingsController::RoomUpdated, this, &StreamRoom::UpdateRoomInformation);
        connect(controller, &RoomSettingsController::RoomSettingsPopupDeleted, this, &LiveRoom::CloseRoomSettingsPopup,
                Qt::QueuedConnection);
    }
}

void LiveRoom::CloseRoomSettingsPopup()
{
    RemovePopupItem(roomSettingsPopup);
}

void LiveRoom::ShowSupportChat()
{
    if (auto *app = CorvantaApp::Instance())
        app->ShowSupportChatWindow(GetRoomName(), GetRoomHash());
}

void LiveRoom::CloseAllDialogs()
{
    CloseDeckLinkStreamModal();
    CloseDeckLinkOutputModal();
    CloseDeviceStreamModal();
    CloseTidelineStreamSettingsModal();
    CloseLodestarStreamModal();
    CloseFileStreamModal();
    CloseNDIStreamModal();
    CloseWHIPIngestModal();
    CloseScreenShareModal();
    CloseStartRecordingModal();
    CloseMainDeviceSettingsModal();
    CloseAppleTVModal(appleTVModalKind, true);
    CloseRoomAccessPopup();
    CloseRoomSettingsPopup();
}
