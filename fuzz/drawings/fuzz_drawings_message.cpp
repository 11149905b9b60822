// Feeds arbitrary bytes to the drawings' data-channel handler as a peer's message, then paints what
// landed on the canvas: nothing a peer sends may crash the client or escape as an exception.
#include "room/Drawings/DrawingsManager.h"
#include "room/Drawings/DrawingsShape.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Logger.h"
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoom.h"

#include <nlohmann/json.hpp>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// The one room that all inputs share. It holds a participant stream and a DAM stream, so that a
// message can address either kind.
struct Room {
    Room()
    {
        room->Init();
        room->GetDetails().SetUserId("local");
        room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(true, true));
        // Each input is sent under one of these two ids, which differ in role: peer is a member,
        // host an owner.
        Corvanta::Testing::SetRoomParticipants(R"([{"userId":"peer","role":"member"},{"userId":"host","role":"owner"}])");
        for (auto stream : {std::make_shared<StreamItem>(room, Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "peer", "cam")),
                            std::make_shared<StreamItem>(room, Corvanta::StreamIdentifier(Corvanta::StreamType::DAM, "peer", "file-7"))}) {
            stream->SetSourceSize(1920, 1080);
            room->AddStream(stream);
        }
    }
    // Member initialisers run before the constructor body, so the room exists when Init is called.
    std::shared_ptr<StreamRoom> room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
};

// Created once, after the application object; neither is deleted, so no teardown runs between
// inputs.
Room *TheRoom;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Has to be set before the application object is built, since that is when Qt picks its
    // platform plugin; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Corvanta::Logger::SetConsoleLogLevel(0);
    Corvanta::Logger::SetFileLogLevel(0);
    new QGuiApplication(*argc, *argv);
    TheRoom = new Room;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The lowest bit of the first byte picks the sender, and the byte stays part of the text. An
    // opening brace is 0x7B, which is odd, so plain JSON comes from the host; with a space (0x20)
    // in front it comes from the peer. Empty input counts as the peer's.
    const bool fromHost = size > 0 && (data[0] & 1);
    const std::string text(reinterpret_cast<const char *>(data), size);
    TheRoom->room->GetCoreDelegate()->OnDataChannelMessage(Corvanta::DataChannelMessage{fromHost ? "host" : "peer", text});

    QImage image(64, 36, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // At this scale the 64 by 36 image spans 1280 by 720 units, which keeps painting cheap.
    painter.scale(0.05, 0.05);
    for (const auto &stream : TheRoom->room->GetStreams()) {
        for (const auto &author : stream->GetAuthors())
            for (const auto &shape : stream->GetShapesOf(author)) {
                shape->Paint(&painter);
                // The result is dropped; the call is there to run the serialiser on shapes built
                // from the input.
                shape->ToJson();
            }
        // Shapes left behind would be painted again with the next input, and a failure would then
        // depend on more than one input.
        stream->ClearShapes();
    }
    return 0;
}
