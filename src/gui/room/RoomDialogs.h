#pragma once

#include "AppleTVModalKind.h"
#include "RoomDialogHost.h"
#include "RoomViewHost.h"

#include <Corvanta/StreamIdentifier.h>

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class RoomDetails;
class SourcePreviewRegistry;

// The live room's dialogs and pop-ups: which one opens, what it is given and when it closes. Each
// stream dialog is held at most once, so opening a held kind closes the earlier dialog; opening a
// stream dialog is counted by the telemetry even without a window. The dialogs themselves are the
// view host's; a room no window hosts shows none. Runs on the room's thread.
class RoomDialogs : public QObject {
    Q_OBJECT
public:
    // `host` is the room's slot for its view host, never empty, whose host the window replaces once;
    // `details` answers the room's id, name, link hash and rights; `previews` keeps the screen-capture
    // preview the screen-share dialog shows.
    RoomDialogs(const RoomDetails &details, const std::unique_ptr<RoomViewHost> &host,
                SourcePreviewRegistry &previews, QObject *parent = nullptr);

    void ShowDeckLinkStreamModal();
    void CloseDeckLinkStreamModal();
    void ShowDeckLinkOutputModal(const std::string &streamId);
    void CloseDeckLinkOutputModal();
    // Kind 0 a camera or capture device, 1 an Elgato device.
    void ShowDeviceStreamModal(int kind);
    void CloseDeviceStreamModal();
    void ShowTidelineStreamSettingsModal();
    void CloseTidelineStreamSettingsModal();
    void ShowLodestarStreamModal(int specialization);
    void CloseLodestarStreamModal();
    // The flag and the two texts go to the dialog unchanged.
    void ShowFileStreamModal(Corvanta::StreamType type, bool flag, const std::string &firstText,
                             const std::string &secondText);
    void CloseFileStreamModal();
    void ShowNDIStreamModal();
    void CloseNDIStreamModal();
    void ShowWHIPIngestModal();
    void CloseWHIPIngestModal();
    void ShowScreenShareModal();
    void CloseScreenShareModal();
    void ShowStartRecordingModal();
    void CloseStartRecordingModal();
    void ShowMainDeviceSettingsModal();
    void CloseMainDeviceSettingsModal();
    bool IsMainDeviceSettingsOpened() const;
    void ShowAppleTVAttachModal();
    // Any thread: the TV-device service may announce a request on the core's threads.
    void ShowAppleTVRequestModal(const std::string &firstText, const std::string &secondText);
    // Closes only the dialog of that kind unless forced.
    void CloseAppleTVModal(AppleTVModal kind, bool force);
    // The two room pop-ups are never opened twice.
    void ShowRoomAccessPopup();
    void CloseRoomAccessPopup();
    void ShowRoomSettingsPopup();
    void CloseRoomSettingsPopup();
    void ShowSupportChat();
    void CloseAllDialogs();

    // Counted for a room with an id only.
    void TrackStreamDialogOpened(Corvanta::StreamType type);

signals:
    void MainDeviceSettingsOpenedChanged();

private:
    // Opens a dialog the common way: closes the held one, records the stream type when there is one
    // (even without a window), then has the host open the new one.
    void ReplaceDialog(void (RoomDialogs::*close)(), std::optional<Corvanta::StreamType> trackedType,
                       const std::function<void(RoomDialogHost &host)> &open);
    void CloseDialog(RoomDialog dialog);
    bool IsDialogOpen(RoomDialog dialog) const;

    const RoomDetails &details;
    const std::unique_ptr<RoomViewHost> &viewHost;
    SourcePreviewRegistry &previews;
    AppleTVModal appleTVModalKind = AppleTVModal::Attach;
};
