#pragma once

#include <Corvanta/VideoRoomDelegate.h>

#include <QObject>

#include <memory>
#include <set>
#include <string>

class ViewContext;
class StreamItem;
namespace Corvanta {
class VideoRoom;
}

// While the push-to-talk key is held the local participant's microphone is on; releasing the key
// switches it off again. It watches every key event of the application and, as a room-status
// listener of the window's room engine, lets go of the microphone when a moderator mutes the user. The live room makes one each
// time it is entered and deletes it when the room is left. Lives on the GUI thread.
class PushToTalkHandler : public QObject, public Corvanta::RoomStatusListener {
    Q_OBJECT
public:
    // Reads the stored key and, in a conference room with a key, shows the reminder of it.
    explicit PushToTalkHandler(std::weak_ptr<ViewContext> window);
    ~PushToTalkHandler() override;

    // The local participant's main-device stream; an empty pointer detaches it. Talking goes on.
    void SetMainDeviceStream(const std::shared_ptr<StreamItem> &item);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }
    // The decimal text of a Qt key code, read as std::stoi reads it; empty or unreadable text switches
    // push-to-talk off (unreadable text with a warning).
    void SetPushToTalkKey(const std::string &keyText);
    // The key code, or 0 while push-to-talk is off.
    int GetPushToTalkKey() const { return keys.empty() ? 0 : *keys.begin(); }
    bool IsTalking() const { return talking; }

    void KickedFromRoom() override {}
    // Core thread: the microphone is switched off on the handler's thread.
    void MutedByAdmin() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A control of the scene (a text field, say) holds the keyboard focus.
    bool IsSceneControlFocused() const;
    // Ends talking and switches the microphone off.
    void StopTalking();

    std::shared_ptr<StreamItem> stream;
    // Holds one code at most; empty while push-to-talk is off.
    std::set<int> keys;
    bool talking = false;
    std::weak_ptr<ViewContext> mainWindow;
    std::shared_ptr<Corvanta::VideoRoom> engine;
};
