#pragma once

#include <Corvanta/VideoRoomDelegate.h>

#include <QObject>

#include <memory>
#include <string>

class MainWindow;
class StreamItem;

// While the push-to-talk key is held the local participant's microphone is on; releasing the key
// switches it off again. It watches every key event of the application and, as a room-status
// listener, lets go of the microphone when a moderator mutes the user. The live room makes one each
// time it is entered and deletes it when the room is left.
class PushToTalkHandler : public QObject, public Corvanta::RoomStatusListener {
    Q_OBJECT
public:
    explicit PushToTalkHandler(std::weak_ptr<MainWindow> window);
    ~PushToTalkHandler() override;

    // The local participant's stream; an empty pointer detaches it.
    void SetStreamRoom(std::shared_ptr<StreamItem> stream);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }
    // The decimal text of a Qt key code; empty or unreadable text switches push-to-talk off.
    void SetPushToTalkKey(const std::string &key);
    int GetPushToTalkKey() const { return pushToTalkKey; }
    bool IsTalking() const { return talking; }

    void KickedFromRoom() override {}
    // Engine thread: the microphone is switched off on the handler's thread.
    void MutedByAdmin() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetTalking(bool on);

    std::weak_ptr<MainWindow> mainWindow;
    std::shared_ptr<StreamItem> stream;
    int pushToTalkKey = 0;
    bool talking = false;
};
