#pragma once

#include <string>

// The room's dialogs, as far as the room closes them or asks whether they are open. A kind is held at
// most once.
enum class RoomDialog : int {
    DeckLinkStream,
    DeckLinkOutput,
    DeviceStream,
    TidelineStream,
    LodestarStream,
    FileStream,
    NDIStream,
    WHIPIngest,
    ScreenShare,
    StartRecording,
    MainDeviceSettings,
    AppleTV,
    RoomAccessPopup,
    RoomSettingsPopup,
};

// The dialogs of a live room on the side of the window that hosts it (RoomViewHost). Each opener does
// nothing without a window; those that return tell whether there was one. Calls come on the room's thread.
class RoomDialogHost {
public:
    virtual ~RoomDialogHost() = default;

    virtual void OpenDeckLinkStreamDialog() = 0;
    virtual void OpenDeckLinkOutputDialog(const std::string &streamId) = 0;
    virtual void OpenDeviceStreamDialog(int kind) = 0;
    virtual void OpenTidelineStreamDialog() = 0;
    virtual void OpenLodestarStreamDialog(int specialization) = 0;
    virtual void OpenFileStreamDialog(bool url, bool flag, const std::string &firstText,
                                      const std::string &secondText) = 0;
    virtual void OpenNDIStreamDialog() = 0;
    virtual void OpenWHIPIngestDialog() = 0;
    virtual void OpenScreenShareDialog() = 0;
    virtual void OpenStartRecordingDialog(bool legacy) = 0;
    virtual bool OpenMainDeviceSettingsDialog() = 0;
    virtual bool OpenAppleTVAttachDialog(const std::string &roomId) = 0;
    virtual bool OpenAppleTVRequestDialog(const std::string &firstText, const std::string &secondText) = 0;
    virtual void OpenRoomAccessPopup(const std::string &roomHash, const std::string &roomId, bool isPublic) = 0;
    virtual void OpenRoomSettingsPopup(const std::string &roomId, const std::string &roomName, bool isPublic) = 0;
    virtual void CloseDialog(RoomDialog dialog) = 0;
    virtual bool IsDialogOpen(RoomDialog dialog) const = 0;
};
