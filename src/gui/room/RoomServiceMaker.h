#pragma once

#include <string>

class RoomDetails;
class RoomServiceSet;
class StreamRoom;

// Makes the room's services at the stages of a stay whose inputs they need, each only while the room
// holds none, and wires them to the room's signals: the ones bound to the room object, the ones of a
// room joined by its id, the ones of a connected room and the local stream's quality adapter. Runs on
// the room's thread.
class RoomServiceMaker {
public:
    // `room` is what the services report to and hold weakly; `details` gives the ids, access and mode
    // as they are at each stage.
    RoomServiceMaker(StreamRoom &room, RoomServiceSet &services, RoomDetails &details);

    // The drawings manager, the streams' order, the frames' metadata and the forensic watermark.
    void MakeRoomObjectServices();
    // Moderation, recording, pins and chat, and the attachments to the TV-device service and remote
    // input: a room joined by its id only.
    void MakeModeratedRoomServices();
    // The connectivity, asset-library and playback services of a connected room.
    void MakeConnectedRoomServices();
    // Replaces the adapter, attached to the local capture; nothing without a local stream id.
    void MakeVideoQualityAdapter(const std::string &localStreamId);

private:
    StreamRoom &room;
    RoomServiceSet &services;
    RoomDetails &details;
};
