#pragma once

#include <QObject>

namespace Corvanta {

struct DataChannelMessage;

// What the room engine calls back into the client. Calls arrive on the core's own threads.
class VideoRoomDelegate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void OnDataChannelMessage(const DataChannelMessage &message) = 0;
    // The connection to the room failed or was lost for good.
    virtual void RoomConnectionFailed() {}

    // Room-wide media state; the switches of every stream follow it.
    virtual bool IsRoomAudioPlaybackMuted() const { return false; }

signals:
    void IsRoomAudioPlaybackMutedChanged();
    void IsRoomAudioDisabledChanged();
    void IsRoomVideoDisabledChanged();
};

} // namespace Corvanta
