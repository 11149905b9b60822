#pragma once

#include "room/RoomViewHost.h"

#include <QPointer>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class LiveRoom;
class LiveRoomViewController;
class MainWindow;
class QQuickItem;

// The room's dialogs in the main window's live-room view: at most one item of each kind, opened once
// the room entered the window and taken out of the scene on the room's word. The pop-ups of the room's
// access and settings tell the room when they close. The host hands in its room, its window member and
// the live-room view it holds, which this follows.
class MainWindowRoomDialogs {
public:
    using Opener = std::function<QQuickItem *(const std::shared_ptr<MainWindow> &, QQuickItem *)>;

    MainWindowRoomDialogs(LiveRoom &room, const std::weak_ptr<MainWindow> &window,
                          const QPointer<LiveRoomViewController> &view);

    // Opens the dialog when there is a window and keeps the item the opener returns.
    bool Open(RoomDialog dialog, const Opener &open);
    // The attach and request dialogs of the Apple TV share one place; either closes through the room.
    bool OpenAppleTV(const Opener &open);
    void OpenRoomAccessPopup(const std::string &roomHash, const std::string &roomId, bool isPublic);
    void OpenRoomSettingsPopup(const std::string &roomId, const std::string &roomName, bool isPublic);
    void Close(RoomDialog dialog);
    bool IsOpen(RoomDialog dialog) const { return dialogs[static_cast<std::size_t>(dialog)] != nullptr; }

private:
    // A dialog item in the live-room view's scene, null once the item is destroyed.
    using DialogItemPointer = QPointer<QQuickItem>;
    DialogItemPointer &Item(RoomDialog dialog) { return dialogs[static_cast<std::size_t>(dialog)]; }

    LiveRoom &room;
    const std::weak_ptr<MainWindow> &window;
    const QPointer<LiveRoomViewController> &view;
    std::array<DialogItemPointer, static_cast<std::size_t>(RoomDialog::RoomSettingsPopup) + 1> dialogs;
};
