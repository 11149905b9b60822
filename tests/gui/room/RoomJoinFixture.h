#pragma once

#include "RoomStreamsWatch.h"
#include "room/RoomCoreEvents.h"
#include "room/StreamRoom.h"

#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoom.h"
#include "SettingsKeys.h"

#include <QFile>
#include <QFuture>
#include <QTest>

#include <atomic>
#include <memory>
#include <string>

// A room that counts the failures it would show the user instead of opening the dashboard, and the
// remote-control requests it would ask the user about.
class ProbeRoom : public StreamRoom, private RoomCoreEvents {
public:
    ProbeRoom() : StreamRoom(Corvanta::VideoRoom::Instance()) { SetCoreEvents(this); }
    ~ProbeRoom() override { SetCoreEvents(nullptr); }

    std::atomic<int> failures = 0;
    std::atomic<int> controlRequests = 0;
    std::string lastControlRequester;

private:
    void OnConnectionFailed(const std::string &) override { ++failures; }
    void OnControlPermissionRequested(const std::string &userId) override
    {
        ++controlRequests;
        lastControlRequester = userId;
    }
};

// The demo data of data/liveroom.json (or the given text), the local user "me" signed in, and a room
// object set up as the main window sets one up. Leaves as the main window does.
struct JoinFixture {
    explicit JoinFixture(bool signedIn = true, bool withToken = true, const std::string &demoData = {})
    {
        if (demoData.empty()) {
            QFile data(QFINDTESTDATA("data/liveroom.json"));
            data.open(QIODevice::ReadOnly);
            Corvanta::Testing::LoadDemoDataJson(data.readAll().toStdString());
        } else {
            Corvanta::Testing::LoadDemoDataJson(demoData);
        }
        Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
            signedIn ? std::optional(Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"})
                     : std::nullopt);
        if (withToken)
            Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
        else
            Corvanta::Backend::CredentialStore::Clear();
        // A stream-only visit of an earlier test would make the next visit stream-only too.
        Corvanta::Configuration::RemoveProperty(Corvanta::Settings::RoomsStreamOnlyMode);
        Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
        room->Init();
        watch.Check("the set-up");
    }
    ~JoinFixture()
    {
        room->LeaveRoom();
        Corvanta::VideoRoom::Instance()->Terminate();
        Corvanta::Testing::TakeSentDataChannelMessages();
    }

    std::shared_ptr<ProbeRoom> room = std::make_shared<ProbeRoom>();
    // Every step the room takes keeps its streams, order and pins whole.
    RoomStreamsWatch watch{room};
};

// The start's steps run on the room's thread, which is this one: it keeps its events going meanwhile.
inline bool Finish(QFuture<void> future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000))
        return false;
    return !future.isCanceled();
}
