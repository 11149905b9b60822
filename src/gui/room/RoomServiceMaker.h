#pragma once

#include <QObject>

#include <memory>
#include <string>

class DrawingsRoom;
class RoomDetails;
class RoomServiceSet;
class RoomStreamLookup;
namespace Corvanta {
class RemoteInputDelegate;
class VideoRoom;
}

// Makes the room's services at the stages of a stay whose inputs they need, each only while the room
// holds none: the ones bound to the room object, the ones of a room joined by its id, the ones of a
// connected room and the local stream's quality adapter. What the services made announce for the whole
// room it announces as its own, for the room to pass on. Runs on the room's thread.
class RoomServiceMaker : public QObject {
    Q_OBJECT
public:
    // The room as the services made hold it: weakly, each through what it asks of the room. Empty
    // while the room is not held through a shared pointer.
    struct Holds {
        std::weak_ptr<const DrawingsRoom> drawings;
        std::weak_ptr<const RoomStreamLookup> streams;
        std::weak_ptr<const RoomDetails> details;
        std::weak_ptr<Corvanta::RemoteInputDelegate> remoteInput;
    };

    // `details` gives the ids, access and mode as they are at each stage; `engine` is the room's, which
    // the playback services made act on.
    RoomServiceMaker(RoomServiceSet &services, RoomDetails &details, std::shared_ptr<Corvanta::VideoRoom> engine);

    // The drawings manager, the streams' order, the frames' metadata and the forensic watermark.
    void MakeRoomObjectServices(const Holds &room);
    // Moderation, recording, pins and chat, and the attachments to the TV-device service and remote
    // input: a room joined by its id only.
    void MakeModeratedRoomServices(const Holds &room);
    // The connectivity, asset-library and playback services of a connected room.
    void MakeConnectedRoomServices();
    // Replaces the adapter, attached to the local capture; nothing without a local stream id.
    void MakeVideoQualityAdapter(const std::string &localStreamId);

signals:
    void DrawingsEnabledChanged();
    void WaitingParticipantListChanged();
    // Once more for each time the room was connected, as the speaker devices' announcement is followed
    // once more each time.
    void HasAudioPlaybackDeviceChanged();

private:
    RoomServiceSet &services;
    RoomDetails &details;
    const std::shared_ptr<Corvanta::VideoRoom> engine;
};
