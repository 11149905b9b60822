/*
 * Opens and closes the room's dialogs over the live-room view, keeping the item of each in a slot
 * chosen by its RoomDialog value. The openers go through OpenDialog, which needs a living window,
 * calls the dialog's own Open function and stores the returned item. Dialogs that report back to
 * the room are connected only after that, because the connection starts from the stored item.
 * CloseDialog empties the slot again: the two room pop-ups are deleted at once, the others on a
 * later turn of the event loop.
 */
#include "MainWindowRoomHost.h"

#include "MainWindow.h"

#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/Recordings/StartRecordingModalController.h"
#include "components/RoomAccessSettings/RoomAccessSettingsController.h"
#include "components/RoomSettings/RoomSettingsController.h"
#include "components/StreamModals/AppleTV/AppleTVAttachModalController.h"
#include "components/StreamModals/AppleTV/AppleTVModal.h"
#include "components/StreamModals/AppleTV/AppleTVRequestModalController.h"
#include "components/StreamModals/DeckLink/DeckLinkModalController.h"
#include "components/StreamModals/DeckLinkOutput/DeckLinkOutputModalController.h"
#include "components/StreamModals/Device/DeviceStreamModalController.h"
#include "components/StreamModals/File/FileStreamModalController.h"
#include "components/StreamModals/Lodestar/LodestarModalController.h"
#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsModalController.h"
#include "components/StreamModals/NDI/NDIModalController.h"
#include "components/StreamModals/Screenshare/ScreenshareModalController.h"
#include "components/StreamModals/Tideline/TidelineModalController.h"
#include "components/StreamModals/WHIP/WHIPIngestModalController.h"
#include "modules/Renderer/QmlScene.h"
#include "room/LiveRoom.h"

#include <QQuickItem>

namespace {

// Takes a dialog out of the scene at once; the item itself goes on the event loop's next turn, so a
// dialog may ask for its own closing from inside one of its handlers.
void RemoveDialogItem(QPointer<QQuickItem> &member)
{
    // The parameter is the caller's own slot, so the item is held in a local pointer while the
    // slot is cleared. An empty slot, or one whose item was already destroyed, leaves nothing to
    // do.
    QQuickItem *item = member;
    if (!item)
        return;
    item->setVisible(false);
    // The QObject parent owns the item and the visual parent keeps it in the scene. They are
    // separate links, so clearing one does not clear the other.
    item->setParent(nullptr);
    item->setParentItem(nullptr);
    item->deleteLater();
    member = nullptr;
}

} // namespace

// Null while there is no live-room view, also after the view was destroyed, because the QPointer
// clears itself. The openers then pass a null parent on.
QQuickItem *MainWindowRoomHost::GetDialogParent() const
{
    return liveRoomViewController;
}

// Returns false, with the slot untouched, when the window is absent. True only says that the
// opener ran: the item it returned may still be null, so callers that go on to use the slot must
// look at it themselves.
bool MainWindowRoomHost::OpenDialog(
    RoomDialog dialog, const std::function<QQuickItem *(const std::shared_ptr<MainWindow> &, QQuickItem *)> &open)
{
    // The locked pointer keeps the window alive until the opener has returned.
    const auto shown = window.lock();
    if (!shown)
        return false;
    Dialog(dialog) = open(shown, GetDialogParent());
    return true;
}

void MainWindowRoomHost::OpenDeckLinkStreamDialog()
{
    // An Open function that takes just the window and the parent can be passed as it is; dialogs
    // with further arguments wrap theirs in a lambda.
    OpenDialog(RoomDialog::DeckLinkStream, &DeckLinkModalController::Open);
}

void MainWindowRoomHost::OpenDeckLinkOutputDialog(const std::string &streamId)
{
    // Capturing by reference is enough here, because OpenDialog calls the lambda before it returns
    // and does not keep it.
    OpenDialog(RoomDialog::DeckLinkOutput, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return DeckLinkOutputModalController::Open(shown, parent, streamId);
    });
}

void MainWindowRoomHost::OpenDeviceStreamDialog(int kind)
{
    OpenDialog(RoomDialog::DeviceStream, [kind](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return DeviceStreamModalController::Open(shown, parent, kind);
    });
}

void MainWindowRoomHost::OpenTidelineStreamDialog()
{
    OpenDialog(RoomDialog::TidelineStream, &TidelineModalController::Open);
}

void MainWindowRoomHost::OpenLodestarStreamDialog(int specialization)
{
    OpenDialog(RoomDialog::LodestarStream,
               [specialization](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
                   return LodestarModalController::Open(shown, parent, specialization);
               });
}

void MainWindowRoomHost::OpenFileStreamDialog(bool url, bool flag, const std::string &firstText,
                                              const std::string &secondText)
{
    OpenDialog(RoomDialog::FileStream, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return FileStreamModalController::Open(shown, parent, url, flag, firstText, secondText);
    });
}

void MainWindowRoomHost::OpenNDIStreamDialog()
{
    OpenDialog(RoomDialog::NDIStream, &NDIModalController::Open);
}

void MainWindowRoomHost::OpenWHIPIngestDialog()
{
    OpenDialog(RoomDialog::WHIPIngest, &WHIPIngestModalController::Open);
}

void MainWindowRoomHost::OpenScreenShareDialog()
{
    OpenDialog(RoomDialog::ScreenShare, &ScreenshareModalController::Open);
}

void MainWindowRoomHost::OpenStartRecordingDialog(bool legacy)
{
    // Both recording dialogs use the same slot, so closing StartRecording works for either.
    OpenDialog(RoomDialog::StartRecording,
               legacy ? &StartRecordingModalController::OpenLegacy : &StartRecordingModalController::Open);
}

bool MainWindowRoomHost::OpenMainDeviceSettingsDialog()
{
    // Checked before the settings are replaced, so that a call without a window leaves the current
    // device settings as they were.
    if (window.expired())
        return false;
    ReplaceDeviceSettings(true, std::nullopt);
    return OpenDialog(RoomDialog::MainDeviceSettings,
                      [this](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
                          // The controller is fetched inside the lambda, after
                          // ReplaceDeviceSettings has run, so the dialog gets the one made for the
                          // modal layout.
                          return MainDeviceSettingsModalController::Open(shown, parent, GetMainDeviceSettingsController());
                      });
}

// Shares the AppleTV slot with OpenAppleTVRequestDialog, so IsDialogOpen and CloseDialog do not
// tell the two apart.
bool MainWindowRoomHost::OpenAppleTVAttachDialog(const std::string &roomId)
{
    const bool opened =
        OpenDialog(RoomDialog::AppleTV, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
            return AppleTVAttachModalController::Open(shown, parent, roomId, 1);
        });
    // Without a window the slot was not filled by this call and could still hold an earlier item,
    // so the connection is made only after a successful opening.
    if (opened)
        ConnectCloseAppleTVModal(Dialog(RoomDialog::AppleTV), &room,
                                 [this](AppleTVModal kind) { room.CloseAppleTVModal(kind, false); });
    return opened;
}

bool MainWindowRoomHost::OpenAppleTVRequestDialog(const std::string &firstText, const std::string &secondText)
{
    const bool opened =
        OpenDialog(RoomDialog::AppleTV, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
            return AppleTVRequestModalController::Open(shown, parent, firstText, secondText);
        });
    // As for the attach dialog, closing is left to the room, which is told the kind of modal that
    // asked.
    if (opened)
        ConnectCloseAppleTVModal(Dialog(RoomDialog::AppleTV), &room,
                                 [this](AppleTVModal kind) { room.CloseAppleTVModal(kind, false); });
    return opened;
}

void MainWindowRoomHost::OpenRoomAccessPopup(const std::string &roomHash, const std::string &roomId, bool isPublic)
{
    OpenDialog(RoomDialog::RoomAccessPopup, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return RoomAccessSettingsController::Open(shown, parent, roomHash, roomId, isPublic);
    });
    // The slot is read again instead of the result of OpenDialog, which covers an opener that
    // returned null as well.
    QQuickItem *popup = Dialog(RoomDialog::RoomAccessPopup);
    if (!popup)
        return;
    // The controller sits somewhere inside the pop-up's object tree and is found by its object
    // name; if the name in the QML differs, the pop-up still opens but its closing signal reaches
    // nobody. The connection is queued because CloseDialog deletes this pop-up at once, which must
    // not happen while its controller is still emitting the signal.
    if (auto *controller = popup->findChild<RoomAccessSettingsController *>(QStringLiteral("roomAccessController"),
                                                                             Qt::FindChildrenRecursively))
        QObject::connect(controller, &RoomAccessSettingsController::RoomAccessPopupDeleted, &room,
                         &LiveRoom::CloseRoomAccessPopup, Qt::QueuedConnection);
}

void MainWindowRoomHost::OpenRoomSettingsPopup(const std::string &roomId, const std::string &roomName, bool isPublic)
{
    OpenDialog(RoomDialog::RoomSettingsPopup, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return RoomSettingsController::Open(shown, parent, QString::fromStdString(roomId),
                                            QString::fromStdString(roomName), isPublic);
    });
    QQuickItem *popup = Dialog(RoomDialog::RoomSettingsPopup);
    if (!popup)
        return;
    if (auto *controller = popup->findChild<RoomSettingsController *>(QStringLiteral("roomSettingsController"),
                                                                       Qt::FindChildrenRecursively)) {
        // Updates keep the default connection type; the closing signal below is queued, so the
        // controller has finished emitting before the room acts on it.
        QObject::connect(controller, &RoomSettingsController::RoomUpdated, &room, &StreamRoom::UpdateRoomInformation);
        QObject::connect(controller, &RoomSettingsController::RoomSettingsPopupDeleted, &room,
                         &LiveRoom::CloseRoomSettingsPopup, Qt::QueuedConnection);
    }
}

// The room's pop-ups ask for their closing through queued connections, so they go at once (see
// DeleteViewItemNow); the other dialogs may ask from inside their own handlers.
void MainWindowRoomHost::CloseDialog(RoomDialog dialog)
{
    if (dialog == RoomDialog::RoomAccessPopup || dialog == RoomDialog::RoomSettingsPopup) {
        // A reference, so that clearing it empties the slot itself and IsDialogOpen turns false.
        QPointer<QQuickItem> &popup = Dialog(dialog);
        DeleteViewItemNow(popup);
        popup = nullptr;
        return;
    }
    RemoveDialogItem(Dialog(dialog));
}

bool MainWindowRoomHost::IsDialogOpen(RoomDialog dialog) const
{
    // The enum value is the index of the slot. A dialog taken out by RemoveDialogItem already
    // counts as closed while its item still waits for deletion.
    return dialogs[static_cast<std::size_t>(dialog)] != nullptr;
}
