#include "RoomDialogs.h"

#include "RoomAccess.h"
#include "RoomDetails.h"
#include "SourcePreviewRegistry.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Mixpanel/StreamDialogOpenedEvent.h>
#include <Corvanta/TelemetryService.h>

#include <QThread>

RoomDialogs::RoomDialogs(const RoomDetails &details, const std::unique_ptr<RoomViewHost> &host,
                         SourcePreviewRegistry &previews, QObject *parent)
    : QObject(parent), details(details), viewHost(host), previews(previews)
{
}

void RoomDialogs::ReplaceDialog(void (RoomDialogs::*close)(), std::optional<Corvanta::StreamType> trackedType,
                                const std::function<void(RoomDialogHost &host)> &open)
{
    (this->*close)();
    if (trackedType)
        TrackStreamDialogOpened(*trackedType);
    open(viewHost->GetDialogHost());
}

void RoomDialogs::CloseDialog(RoomDialog dialog)
{
    viewHost->GetDialogHost().CloseDialog(dialog);
}

bool RoomDialogs::IsDialogOpen(RoomDialog dialog) const
{
    return viewHost->GetDialogHost().IsDialogOpen(dialog);
}

bool RoomDialogs::IsMainDeviceSettingsOpened() const
{
    return IsDialogOpen(RoomDialog::MainDeviceSettings);
}

void RoomDialogs::TrackStreamDialogOpened(Corvanta::StreamType type)
{
    const std::string roomId = details.GetRoomId();
    if (roomId.empty())
        return;
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::StreamDialogOpenedEvent(roomId, type));
}

void RoomDialogs::ShowDeckLinkStreamModal()
{
    ReplaceDialog(&RoomDialogs::CloseDeckLinkStreamModal, Corvanta::StreamType::DeckLink,
                  [](RoomDialogHost &host) { host.OpenDeckLinkStreamDialog(); });
}

void RoomDialogs::CloseDeckLinkStreamModal()
{
    CloseDialog(RoomDialog::DeckLinkStream);
}

void RoomDialogs::ShowDeckLinkOutputModal(const std::string &streamId)
{
    ReplaceDialog(&RoomDialogs::CloseDeckLinkOutputModal, std::nullopt,
                  [&](RoomDialogHost &host) { host.OpenDeckLinkOutputDialog(streamId); });
}

void RoomDialogs::CloseDeckLinkOutputModal()
{
    CloseDialog(RoomDialog::DeckLinkOutput);
}

void RoomDialogs::ShowDeviceStreamModal(int kind)
{
    std::optional<Corvanta::StreamType> type;
    if (kind == 0)
        type = Corvanta::StreamType::Device;
    else if (kind == 1)
        type = Corvanta::StreamType::Elgato;
    ReplaceDialog(&RoomDialogs::CloseDeviceStreamModal, type,
                  [kind](RoomDialogHost &host) { host.OpenDeviceStreamDialog(kind); });
}

void RoomDialogs::CloseDeviceStreamModal()
{
    CloseDialog(RoomDialog::DeviceStream);
}

// Like every other stream dialog this one closes a held dialog of its kind first, so that no dialog
// is left on screen without the room knowing of it.
void RoomDialogs::ShowTidelineStreamSettingsModal()
{
    ReplaceDialog(&RoomDialogs::CloseTidelineStreamSettingsModal, Corvanta::StreamType::Tideline,
                  [](RoomDialogHost &host) { host.OpenTidelineStreamDialog(); });
}

void RoomDialogs::CloseTidelineStreamSettingsModal()
{
    CloseDialog(RoomDialog::TidelineStream);
}

void RoomDialogs::ShowLodestarStreamModal(int specialization)
{
    ReplaceDialog(&RoomDialogs::CloseLodestarStreamModal, Corvanta::StreamType::Lodestar,
                  [specialization](RoomDialogHost &host) { host.OpenLodestarStreamDialog(specialization); });
}

void RoomDialogs::CloseLodestarStreamModal()
{
    CloseDialog(RoomDialog::LodestarStream);
}

void RoomDialogs::ShowFileStreamModal(Corvanta::StreamType type, bool flag, const std::string &firstText,
                                      const std::string &secondText)
{
    ReplaceDialog(&RoomDialogs::CloseFileStreamModal, type, [&](RoomDialogHost &host) {
        host.OpenFileStreamDialog(type == Corvanta::StreamType::URL, flag, firstText, secondText);
    });
}

void RoomDialogs::CloseFileStreamModal()
{
    CloseDialog(RoomDialog::FileStream);
}

void RoomDialogs::ShowNDIStreamModal()
{
    ReplaceDialog(&RoomDialogs::CloseNDIStreamModal, Corvanta::StreamType::NDI,
                  [](RoomDialogHost &host) { host.OpenNDIStreamDialog(); });
}

void RoomDialogs::CloseNDIStreamModal()
{
    CloseDialog(RoomDialog::NDIStream);
}

void RoomDialogs::ShowWHIPIngestModal()
{
    ReplaceDialog(&RoomDialogs::CloseWHIPIngestModal, Corvanta::StreamType::WHIP,
                  [](RoomDialogHost &host) { host.OpenWHIPIngestDialog(); });
}

void RoomDialogs::CloseWHIPIngestModal()
{
    CloseDialog(RoomDialog::WHIPIngest);
}

void RoomDialogs::ShowScreenShareModal()
{
    CloseScreenShareModal();
    TrackStreamDialogOpened(Corvanta::StreamType::Screenshare);
    previews.EnsureScreenCapture();
    viewHost->GetDialogHost().OpenScreenShareDialog();
}

void RoomDialogs::CloseScreenShareModal()
{
    if (!IsDialogOpen(RoomDialog::ScreenShare))
        return;
    previews.DropScreenCapture();
    CloseDialog(RoomDialog::ScreenShare);
}

void RoomDialogs::ShowStartRecordingModal()
{
    const auto access = details.GetRoomAccess();
    const bool current = access && access->IsRoomNonLegacyRecordingEnabled();
    ReplaceDialog(&RoomDialogs::CloseStartRecordingModal, std::nullopt,
                  [current](RoomDialogHost &host) { host.OpenStartRecordingDialog(!current); });
}

void RoomDialogs::CloseStartRecordingModal()
{
    CloseDialog(RoomDialog::StartRecording);
}

void RoomDialogs::ShowMainDeviceSettingsModal()
{
    CloseMainDeviceSettingsModal();
    if (!viewHost->GetDialogHost().OpenMainDeviceSettingsDialog())
        return;
    emit MainDeviceSettingsOpenedChanged();
}

void RoomDialogs::CloseMainDeviceSettingsModal()
{
    if (!IsDialogOpen(RoomDialog::MainDeviceSettings))
        return;
    CloseDialog(RoomDialog::MainDeviceSettings);
    emit MainDeviceSettingsOpenedChanged();
}

void RoomDialogs::ShowAppleTVAttachModal()
{
    CloseAppleTVModal(AppleTVModal::Attach, true);
    if (!viewHost->GetDialogHost().OpenAppleTVAttachDialog(details.GetRoomId()))
        return;
    appleTVModalKind = AppleTVModal::Attach;
}

void RoomDialogs::ShowAppleTVRequestModal(const std::string &firstText, const std::string &secondText)
{
    // The request comes from the TV-device service, which may announce it on the core's threads.
    if (QThread::currentThread() != thread()) {
        RunOnThreadOf(this, [this, firstText, secondText] { ShowAppleTVRequestModal(firstText, secondText); });
        return;
    }
    CloseAppleTVModal(AppleTVModal::Request, true);
    if (!viewHost->GetDialogHost().OpenAppleTVRequestDialog(firstText, secondText))
        return;
    appleTVModalKind = AppleTVModal::Request;
}

void RoomDialogs::CloseAppleTVModal(AppleTVModal kind, bool force)
{
    if (appleTVModalKind == kind || force)
        CloseDialog(RoomDialog::AppleTV);
}

void RoomDialogs::ShowRoomAccessPopup()
{
    if (IsDialogOpen(RoomDialog::RoomAccessPopup))
        return;
    viewHost->GetDialogHost().OpenRoomAccessPopup(details.GetRoomHash(), details.GetRoomId(),
                                                  details.IsRoomPublic());
}

void RoomDialogs::CloseRoomAccessPopup()
{
    CloseDialog(RoomDialog::RoomAccessPopup);
}

void RoomDialogs::ShowRoomSettingsPopup()
{
    if (IsDialogOpen(RoomDialog::RoomSettingsPopup))
        return;
    viewHost->GetDialogHost().OpenRoomSettingsPopup(details.GetRoomId(), details.GetRoomName(), details.IsRoomPublic());
}

void RoomDialogs::CloseRoomSettingsPopup()
{
    CloseDialog(RoomDialog::RoomSettingsPopup);
}

void RoomDialogs::ShowSupportChat()
{
    viewHost->ShowSupportChat(details.GetRoomName(), details.GetRoomHash());
}

void RoomDialogs::CloseAllDialogs()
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
