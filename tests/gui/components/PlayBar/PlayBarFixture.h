#pragma once

#include "../../room/RoomJoinFixture.h"

#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "components/PlayBar/PlayBarController.h"
#include "room/StreamItem.h"

#include <Corvanta/StreamIdentifier.h>

#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

// The live room of the room tests, with the asset library (feature 16) and one library file.
inline std::string LiveRoomData()
{
    QFile file(QFINDTESTDATA("../../room/data/liveroom.json"));
    file.open(QIODevice::ReadOnly);
    auto data = nlohmann::json::parse(file.readAll().toStdString());
    data["rooms"][0]["features"].push_back(16);
    data["libraryFiles"] = nlohmann::json::array(
        {{{"id", "library-clip"}, {"name", "Library clip"}, {"durationMs", 120000},
          {"pattern", {{"width", 64}, {"height", 48}, {"frameRate", 25}}}}});
    return data.dump();
}

// The local user in the demo live room, sharing a one-minute file, and a play bar bound to the room.
struct PlayBarFixture {
    // The stream of a file that the asset library's sidecar plays for the local user.
    std::shared_ptr<StreamItem> StartLibraryFile()
    {
        const auto sidecar = join.room->GetServices().GetDAMSidecarPlaybackManager();
        if (!sidecar)
            return nullptr;
        sidecar->StartDAMSidecarStream("library-clip", Corvanta::PlaybackControlPrivileges::AllParticipants);
        std::shared_ptr<StreamItem> library;
        QTest::qWaitFor([&] {
            for (const auto &stream : join.room->GetStreams())
                if (stream->GetStreamType() == Corvanta::StreamType::DAM)
                    library = stream;
            return library != nullptr;
        }, 5000);
        return library;
    }

    PlayBarFixture()
    {
        Corvanta::Testing::SetAudioMetering(false);
        if (!Finish(join.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})))
            return;
        join.room->Connect();
        if (!QTest::qWaitFor([&] { return join.room->GetServices().GetSharedPlaybackManager() != nullptr; }, 5000))
            return;
        Corvanta::Testing::PublishLocalStream(fileId, 10, "Clip");
        QTest::qWaitFor([&] { return (file = join.room->GetStream(fileId)) != nullptr; }, 5000);
        bar.SetStreamRoom(join.room);
    }
    ~PlayBarFixture() { Corvanta::Testing::SetAudioMetering(true); }

    JoinFixture join{true, true, LiveRoomData()};
    const std::string fileId =
        Corvanta::StreamIdentifier(Corvanta::StreamType::File, "me", "clip").ToString(true);
    std::shared_ptr<StreamItem> file;
    PlayBarController bar;
};

