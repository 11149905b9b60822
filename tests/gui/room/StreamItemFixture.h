#pragma once

#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/StreamCapture.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <memory>
#include <string>

// A room that answers the active speaker and primary stream the way the live room's view would.
class FixtureRoom : public StreamRoom {
public:
    FixtureRoom() : StreamRoom(Corvanta::VideoRoom::Instance()) {}
    std::string GetActiveSpeaker() const override { return activeSpeaker; }
    std::string GetPrimaryStream() const override { return primaryStream; }

    std::string activeSpeaker;
    std::string primaryStream;
};

struct StreamItemFixture {
    StreamItemFixture()
    {
        // The room's members (the stream ordering among them) are made by its initialisation.
        room->Init();
        Corvanta::Testing::TakeStreamConfigurations();
        Corvanta::Testing::TakeModerationRequests();
    }

    std::shared_ptr<StreamItem> Incoming(const std::string &id, Corvanta::StreamType type = Corvanta::StreamType::Content,
                                         const std::string &name = "Remote")
    {
        return std::make_shared<StreamItem>(room, id, type, Corvanta::StreamDirection::Incoming, name, true, nullptr);
    }

    // The local participant's camera when `captureKind` is 0.
    std::shared_ptr<StreamItem> Outgoing(const std::string &id, int captureKind = 0,
                                         Corvanta::StreamType type = Corvanta::StreamType::Participant)
    {
        capture = std::make_shared<Corvanta::StreamCapture>(captureKind);
        return std::make_shared<StreamItem>(room, id, type, Corvanta::StreamDirection::Outgoing, "Me", true, capture);
    }

    std::shared_ptr<FixtureRoom> room = std::make_shared<FixtureRoom>();
    std::shared_ptr<Corvanta::StreamCapture> capture;
};
