#pragma once

#include "room/RoomDialogHost.h"

#include <QPointer>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class LiveRoom;
class LiveRoomViewController;
class MainWindow;
class MainWindowDeviceSettings;
class QQuickItem;

// The room's dialogs in the main window's live-room view: at most one item of each kind, opened once
// the room entered the window and taken out of the scene on the room's word. The pop-ups of the room's
// access and settings tell the room when they close. The host hands in its room, its window member, the
// live-room view it holds, which this follows, and the device settings the settings dialog shows.
class MainWindowRoomDialogs : public RoomDialogHost {
public:
    MainWindowRoomDialogs(LiveRoom &room, const std::weak_ptr<MainWindow> &window,
                          const QPointer<LiveRoomViewController> &view, MainWindowDeviceSettings &deviceSettings);

    void OpenDeckLinkStreamDialog() override;
    void OpenDeckLinkOutputDialog(const std::string &streamId) override;
    void OpenDeviceStreamDialog(int kind) override;
    void OpenTidelineStreamDialog() override;
    void OpenLodestarStreamDialog(int specialization) override;
    void OpenFileStreamDialog(bool url, bool flag, const std::string &firstText,
                              const std::string &secondText) override;
    void OpenNDIStreamDialog() override;
    void OpenWHIPIngestDialog() override;
    void OpenScreenShareDialog() override;
    void OpenStartRecordingDialog(bool legacy) override;
    // Makes the device settings again in the dialog's layout first.
    bool OpenMainDeviceSettingsDialog() override;
    // The attach and request dialogs of the Apple TV share one place; either closes through the room.
    bool OpenAppleTVAttachDialog(const std::string &roomId) override;
    bool OpenAppleTVRequestDialog(const std::string &firstText, const std::string &secondText) override;
    void OpenRoomAccessPopup(const std::string &roomHash, const std::string &roomId, bool isPublic) override;
    void OpenRoomSettingsPopup(const std::string &roomId, const std::string &roomName, bool isPublic) override;
    void CloseDialog(RoomDialog dialog) override;
    bool IsDialogOpen(RoomDialog dialog) const override
    {
        return dialogs[static_cast<std::size_t>(dialog)] != nullptr;
    }

private:
    using Opener = std::function<QQuickItem *(const std::shared_ptr<MainWindow> &, QQuickItem *)>;
    // A dialog item in the live-room view's scene, null once the item is destroyed.
    using DialogItemPointer = QPointer<QQuickItem>;

    // Opens the dialog when there is a window and keeps the item the opener returns.
    bool Open(RoomDialog dialog, const Opener &open);
    bool OpenAppleTV(const Opener &open);
    DialogItemPointer &Item(RoomDialog dialog) { return dialogs[static_cast<std::size_t>(dialog)]; }

    LiveRoom &room;
    const std::weak_ptr<MainWindow> &window;
    const QPointer<LiveRoomViewController> &view;
    MainWindowDeviceSettings &deviceSettings;
    std::array<DialogItemPointer, static_cast<std::size_t>(RoomDialog::RoomSettingsPopup) + 1> dialogs;
};
