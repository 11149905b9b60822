#pragma once

#include "RoomStreamsWatch.h"
#include "room/Drawings/DrawingsManager.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoom.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

// A room as the drawings see it: the local user "local", access that allows drawings, and the room
// registered with the stand-in core so that sent messages are recorded and delivered ones arrive.
struct DrawingsRoomFixture {
    explicit DrawingsRoomFixture(bool userCanDeleteAllDrawings = false)
    {
        room->Init();
        room->GetDetails().SetUserId("local");
        room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(true, userCanDeleteAllDrawings));
        Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
        Corvanta::Testing::SetDataChannelOpen(true);
        Corvanta::Testing::SetRoomParticipants(
            R"([{"userId":"local","role":"member"},{"userId":"peer","role":"member"},{"userId":"host","role":"owner"}])");
        Corvanta::Testing::TakeSentDataChannelMessages();
        watch.Check("the set-up");
    }
    ~DrawingsRoomFixture() { Corvanta::VideoRoom::Instance()->Terminate(); }

    std::shared_ptr<StreamItem> AddStream(Corvanta::StreamType type, const std::string &owner, const std::string &coreId)
    {
        auto stream = std::make_shared<StreamItem>(room, Corvanta::StreamIdentifier(type, owner, coreId));
        stream->SetSourceSize(1920, 1080);
        stream->SetVideoDisplayEnabled(true);
        room->AddStream(stream);
        return stream;
    }

    DrawingsManager &Manager() { return *room->GetServices().GetDrawingsManager(); }

    void Receive(const std::string &sender, const std::string &text)
    {
        room->GetCoreDelegate()->OnDataChannelMessage(Corvanta::DataChannelMessage{sender, text});
    }

    // What the client sent since the last call, parsed; keep-alives left out unless asked for.
    static std::vector<nlohmann::json> Sent(bool withKeepAlive = false)
    {
        std::vector<nlohmann::json> messages;
        for (const auto &text : Corvanta::Testing::TakeSentDataChannelMessages()) {
            auto message = nlohmann::json::parse(text);
            if (withKeepAlive || message["type"] != "keep-alive")
                messages.push_back(std::move(message));
        }
        return messages;
    }

    std::shared_ptr<StreamRoom> room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    RoomStreamsWatch watch{room};
};
