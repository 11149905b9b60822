/*
 * Opens and closes the room's dialogs through the view host. The stream dialogs share one path,
 * ReplaceDialog, which closes the held dialog, tracks the opening and then opens the new one.
 * Screen sharing, device settings and Apple TV spell out their steps, because a preview, a signal
 * or a recorded kind has to change along with the dialog. The two room popups are not replaced
 * while open. Whether a dialog is open is asked of the host each time and not stored here.
 */
#include "LiveRoom.h"

#include "RoomAccess.h"
#include "utils/ThreadHandOff.h"

#include <QThread>

// The close step is a member pointer so that a dialog's own closing method runs, whatever it does
// beyond CloseDialog. The opening is tracked even when there is no host to show it. Since open
// runs before this method returns, callers may capture their arguments by reference.
void LiveRoom::ReplaceDialog(void (LiveRoom::*close)(), std::optional<Corvanta::StreamType> trackedType,
                             const std::function<void(RoomViewHost &host)> &open)
{
    (this->*close)();
    if (trackedType)
        TrackStreamDialogOpened(*trackedType);
    if (viewHost)
        open(*viewHost);
}

void LiveRoom::CloseDialog(RoomDialog dialog)
{
    if (viewHost)
        viewHost->CloseDialog(dialog);
}

bool LiveRoom::IsDialogOpen(RoomDialog dialog) const
{
    // Without a host no dialog counts as open.
    return viewHost && viewHost->IsDialogOpen(dialog);
}

void LiveRoom::ShowDeckLinkStreamModal()
{
    ReplaceDialog(&LiveRoom::CloseDeckLinkStreamModal, Corvanta::StreamType::DeckLink,
                  [](RoomViewHost &host) { host.OpenDeckLinkStreamDialog(); });
}

void LiveRoom::CloseDeckLinkStreamModal()
{
    CloseDialog(RoomDialog::DeckLinkStream);
}

void LiveRoom::ShowDeckLinkOutputModal(const std::string &streamId)
{
    ReplaceDialog(&LiveRoom::CloseDeckLinkOutputModal, std::nullopt,
                  [&](RoomViewHost &host) { host.OpenDeckLinkOutputDialog(streamId); });
}

void LiveRoom::CloseDeckLinkOutputModal()
{
    CloseDialog(RoomDialog::DeckLinkOutput);
}

void LiveRoom::ShowDeviceStreamModal(int kind)
{
    // Kind 0 is tracked as Device and kind 1 as Elgato. With any other value, say 2, the type
    // stays empty: the dialog opens with that kind, but nothing is tracked.
    std::optional<Corvanta::StreamType> type;
    if (kind == 0)
        type = Corvanta::StreamType::Device;
    else if (kind == 1)
        type = Corvanta::StreamType::Elgato;
    ReplaceDialog(&LiveRoom::CloseDeviceStreamModal, type,
                  [kind](RoomViewHost &host) { host.OpenDeviceStreamDialog(kind); });
}

void LiveRoom::CloseDeviceStreamModal()
{
    CloseDialog(RoomDialog::DeviceStream);
}

// Like every other stream dialog this one closes a held dialog of its kind first, so that no dialog
// is left on screen without the room knowing of it.
void LiveRoom::ShowTidelineStreamSettingsModal()
{
    ReplaceDialog(&LiveRoom::CloseTidelineStreamSettingsModal, Corvanta::StreamType::Tideline,
                  [](RoomViewHost &host) { host.OpenTidelineStreamDialog(); });
}

void LiveRoom::CloseTidelineStreamSettingsModal()
{
    CloseDialog(RoomDialog::TidelineStream);
}

void LiveRoom::ShowLodestarStreamModal(int specialization)
{
    ReplaceDialog(&LiveRoom::CloseLodestarStreamModal, Corvanta::StreamType::Lodestar,
                  [specialization](RoomViewHost &host) { host.OpenLodestarStreamDialog(specialization); });
}

void LiveRoom::CloseLodestarStreamModal()
{
    CloseDialog(RoomDialog::LodestarStream);
}

void LiveRoom::ShowFileStreamModal(Corvanta::StreamType type, bool flag, const std::string &firstText,
                                   const std::string &secondText)
{
    ReplaceDialog(&LiveRoom::CloseFileStreamModal, type, [&](RoomViewHost &host) {
        // The host learns only whether the type is URL, and every other type arrives as false.
        // Tracking above still gets the exact type.
        host.OpenFileStreamDialog(type == Corvanta::StreamType::URL, flag, firstText, secondText);
    });
}

void LiveRoom::CloseFileStreamModal()
{
    CloseDialog(RoomDialog::FileStream);
}

void LiveRoom::ShowNDIStreamModal()
{
    ReplaceDialog(&LiveRoom::CloseNDIStreamModal, Corvanta::StreamType::NDI,
                  [](RoomViewHost &host) { host.OpenNDIStreamDialog(); });
}

void LiveRoom::CloseNDIStreamModal()
{
    CloseDialog(RoomDialog::NDIStream);
}

void LiveRoom::ShowWHIPIngestModal()
{
    ReplaceDialog(&LiveRoom::CloseWHIPIngestModal, Corvanta::StreamType::WHIP,
                  [](RoomViewHost &host) { host.OpenWHIPIngestDialog(); });
}

void LiveRoom::CloseWHIPIngestModal()
{
    CloseDialog(RoomDialog::WHIPIngest);
}

void LiveRoom::ShowScreenShareModal()
{
    CloseScreenShareModal();
    TrackStreamDialogOpened(Corvanta::StreamType::Screenshare);
    // This has to follow the close, which drops the screen capture preview of an earlier dialog,
    // and to precede the opening, so that the preview is in place when the dialog appears.
    previews.EnsureScreenCapture();
    if (viewHost)
        viewHost->OpenScreenShareDialog();
}

void LiveRoom::CloseScreenShareModal()
{
    // Without an open dialog the preview is left alone. Otherwise the registry lets go of it
    // before the dialog closes.
    if (!IsDialogOpen(RoomDialog::ScreenShare))
        return;
    previews.DropScreenCapture();
    CloseDialog(RoomDialog::ScreenShare);
}

void LiveRoom::ShowStartRecordingModal()
{
    const auto access = GetRoomAccess();
    // Missing access counts as not enabled. The dialog receives the opposite value: false when
    // this kind of recording is enabled, true when it is not or when access is missing.
    const bool current = access && access->IsRoomNonLegacyRecordingEnabled();
    ReplaceDialog(&LiveRoom::CloseStartRecordingModal, std::nullopt,
                  [current](RoomViewHost &host) { host.OpenStartRecordingDialog(!current); });
}

void LiveRoom::CloseStartRecordingModal()
{
    CloseDialog(RoomDialog::StartRecording);
}

void LiveRoom::ShowMainDeviceSettingsModal()
{
    CloseMainDeviceSettingsModal();
    // The signal follows actual changes. Replacing an open dialog emits twice, once from the close
    // above and once below; if the host then fails to open the new one, only the closing is
    // announced.
    if (!viewHost || !viewHost->OpenMainDeviceSettingsDialog())
        return;
    emit MainDeviceSettingsOpenedChanged();
}

void LiveRoom::CloseMainDeviceSettingsModal()
{
    if (!IsDialogOpen(RoomDialog::MainDeviceSettings))
        return;
    CloseDialog(RoomDialog::MainDeviceSettings);
    emit MainDeviceSettingsOpenedChanged();
}

void LiveRoom::ShowAppleTVAttachModal()
{
    // Attach and request dialogs share one place at the host, so force closes whichever of them is
    // there.
    CloseAppleTVModal(AppleTVModal::Attach, true);
    if (!viewHost || !viewHost->OpenAppleTVAttachDialog(GetRoomId()))
        return;
    // Recorded only after a successful opening, because CloseAppleTVModal compares against it.
    appleTVModalKind = AppleTVModal::Attach;
}

void LiveRoom::ShowAppleTVRequestModal(const std::string &firstText, const std::string &secondText)
{
    // The request comes from the TV-device service, which may announce it on the core's threads.
    if (QThread::currentThread() != thread()) {
        // The texts are copied and the room is held weakly because the call runs later. On that
        // second entry the thread check passes and the dialog opens; if the room is gone by then,
        // the request is dropped.
        RunOnThreadOf(this, [weak = WeakFromThis(), firstText, secondText] {
            if (const auto room = weak.lock())
                room->ShowAppleTVRequestModal(firstText, secondText);
        });
        return;
    }
    CloseAppleTVModal(AppleTVModal::Request, true);
    if (!viewHost || !viewHost->OpenAppleTVRequestDialog(firstText, secondText))
        return;
    appleTVModalKind = AppleTVModal::Request;
}

void LiveRoom::CloseAppleTVModal(AppleTVModal kind, bool force)
{
    // With Request recorded, an unforced close of Attach leaves the dialog alone. The record is
    // not cleared on closing, so it tells which kind was opened last and not whether one is open.
    if (appleTVModalKind == kind || force)
        CloseDialog(RoomDialog::AppleTV);
}

void LiveRoom::ShowRoomAccessPopup()
{
    // An open popup stays with the values it was opened with, unlike the stream dialogs, which are
    // closed and opened anew.
    if (IsDialogOpen(RoomDialog::RoomAccessPopup) || !viewHost)
        return;
    viewHost->OpenRoomAccessPopup(GetRoomHash(), GetRoomId(), IsRoomPublic());
}

void LiveRoom::CloseRoomAccessPopup()
{
    CloseDialog(RoomDialog::RoomAccessPopup);
}

void LiveRoom::ShowRoomSettingsPopup()
{
    if (IsDialogOpen(RoomDialog::RoomSettingsPopup) || !viewHost)
        return;
    viewHost->OpenRoomSettingsPopup(GetRoomId(), GetRoomName(), IsRoomPublic());
}

void LiveRoom::CloseRoomSettingsPopup()
{
    CloseDialog(RoomDialog::RoomSettingsPopup);
}

void LiveRoom::ShowSupportChat()
{
    if (viewHost)
        viewHost->ShowSupportChat(GetRoomName(), GetRoomHash());
}

// Each dialog is closed by its own method and not straight at the host, so that the screen capture
// preview is dropped and the device settings signal is sent. A new dialog with closing steps of
// its own needs its method called here too.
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
