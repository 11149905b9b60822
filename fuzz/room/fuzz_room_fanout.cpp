// Feeds arbitrary messages through the room's whole data-channel fan-out (the signal, the one reading of
// the text with the room protocol's reader, then drawings, shared playback, quality adapter, pinned
// streams and remote input by the message's type) as a peer or as the local user's own channel would
// deliver them. The first byte picks
// the sender and the room mode, so both the interactive and the recording side of every handler are
// reached; nothing a peer sends may crash the client or escape into the core's thread.
#include "room/RoomAccess.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Logger.h"
#include "Corvanta/RecordingManager.h"
#include "Corvanta/VideoRoom.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Room {
    Room()
    {
        room->GetDetails().SetUserId("local");
        room->Init();
        room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(true, true));
        room->CompleteInit();
        room->GetCoreDelegate()->RoomConnected();
        room->CreateVideoQualityAdapter();
        Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
        for (const char *id : {"0:peer:camera", "14:peer:screen", "3:peer:file-7", "0:local:camera"})
            room->GetCoreDelegate()->OutgoingStreamAdded(nullptr, id, "stream");
    }
    std::shared_ptr<StreamRoom> room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
};

Room *TheRoom;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    Corvanta::Logger::SetConsoleLogLevel(0);
    Corvanta::Logger::SetFileLogLevel(0);
    TheRoom = new Room;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t selector = data[0];
    TheRoom->room->GetDetails().SetRoomMode(selector & 1 ? RoomMode::Recording : RoomMode::Conference);
    const std::string sender = selector & 2 ? "local" : "peer";
    TheRoom->room->GetCoreDelegate()->OnDataChannelMessage(
        Corvanta::DataChannelMessage{sender, std::string(reinterpret_cast<const char *>(data + 1), size - 1)});
    QCoreApplication::processEvents();
    return 0;
}
