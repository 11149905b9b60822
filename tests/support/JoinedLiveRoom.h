#pragma once

#include "RoomStreamsWatch.h"
#include "room/LiveRoom.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QTest>

#include <memory>
#include <string>

// A live room of the demo data joined as the user "me", as the main window makes one, without a window.
struct JoinedLiveRoom {
    JoinedLiveRoom()
    {
        Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
            Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
        Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
        Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
        room->Init();
        watch.Check("the set-up");
    }
    ~JoinedLiveRoom()
    {
        room->LeaveRoom();
        Corvanta::VideoRoom::Instance()->Terminate();
    }
    bool Join(const std::string &hash)
    {
        auto started = room->GetStarts().StartInteractive(hash, {RoomKind::Service, RoomMode::Conference, 0, 25});
        if (!QTest::qWaitFor([&] { return started.isFinished(); }, 10000) || started.isCanceled())
            return false;
        room->Connect();
        // Connected once the room has made its playback manager.
        if (!QTest::qWaitFor([&] { return room->GetServices().GetSharedPlaybackManager() != nullptr; }, 10000))
            return false;
        return Corvanta::Testing::WaitForRoomEngine(5000);
    }

    std::shared_ptr<LiveRoom> room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    // Every step keeps the room's streams, order and pins whole.
    RoomStreamsWatch watch{room};
};
