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
// nothing without a window; those that return tell whether there was one. This class itself is the
// dialog host without a window: it opens nothing, answers false and holds no dialog open. Calls come on
// the room's thread.
class RoomDialogHost {
public:
    virtual ~RoomDialogHost() = default;

    virtual void OpenDeckLinkStreamDialog() {}
    virtual void OpenDeckLinkOutputDialog(const std::string &streamId) {}
    virtual void OpenDeviceStreamDialog(int kind) {}
    virtual void OpenTidelineStreamDialog() {}
    virtual void OpenLodestarStreamDialog(int specialization) {}
    virtual void OpenFileStreamDialog(bool url, bool flag, const std::string &firstText,
                                      const std::string &secondText) {}
    virtual void OpenNDIStreamDialog() {}
    virtual void OpenWHIPIngestDialog() {}
    virtual void OpenScreenShareDialog() {}
    virtual void OpenStartRecordingDialog(bool legacy) {}
    virtual bool OpenMainDeviceSettingsDialog() { return false; }
    virtual bool OpenAppleTVAttachDialog(const std::string &roomId) { return false; }
    virtual bool OpenAppleTVRequestDialog(const std::string &firstText, const std::string &secondText) { return false; }
    virtual void OpenRoomAccessPopup(const std::string &roomHash, const std::string &roomId, bool isPublic) {}
    virtual void OpenRoomSettingsPopup(const std::string &roomId, const std::string &roomName, bool isPublic) {}
    virtual void CloseDialog(RoomDialog dialog) {}
    virtual bool IsDialogOpen(RoomDialog dialog) const { return false; }
};
