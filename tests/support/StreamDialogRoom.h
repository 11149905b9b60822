#pragma once

#include "room/LiveRoom.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QTest>

#include <memory>
#include <string>

// A live room joined on the demo service, as the main window makes one, for a stream dialog to
// publish into. The signed-in user is "me".
struct StreamDialogRoom {
    StreamDialogRoom()
    {
        Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
            Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
        Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
        Corvanta::VideoRoom::Instance()->Init(room);
        room->Init();
    }
    ~StreamDialogRoom()
    {
        room->LeaveRoom();
        Corvanta::VideoRoom::Instance()->Terminate();
    }
    bool Join(const std::string &roomHash)
    {
        auto started = room->StartInteractive(roomHash, {0, RoomMode::Conference, 0, 25});
        if (!QTest::qWaitFor([&] { return started.isFinished(); }, 10000) || started.isCanceled())
            return false;
        room->Connect();
        // Connected once the room has made its playback manager.
        if (!QTest::qWaitFor([&] { return room->GetSharedPlaybackManager() != nullptr; }, 10000))
            return false;
        return Corvanta::Testing::WaitForRoomEngine(5000);
    }

    std::shared_ptr<LiveRoom> room = std::make_shared<LiveRoom>();
};
