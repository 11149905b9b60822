#pragma once

#include "../room/RoomJoinFixture.h"
#include "QuietConnectivityStats.h"

#include "room/StreamItem.h"

#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

// The demo live room with the asset library (feature 16), two library files and the libraries of
// both providers; `change` edits the data before it is loaded.
inline std::string AssetLibraryRoomData(const std::function<void(nlohmann::json &)> &change = {})
{
    QFile file(QFINDTESTDATA("../room/data/liveroom.json"));
    file.open(QIODevice::ReadOnly);
    auto data = nlohmann::json::parse(file.readAll().toStdString());
    data["rooms"][0]["features"].push_back(16);
    data["libraryFiles"] = nlohmann::json::array(
        {{{"id", "clip-a"}, {"name", "Clip A"}, {"durationMs", 120000}, {"sizeBytes", 2048},
          {"pattern", {{"width", 64}, {"height", 48}, {"frameRate", 25}}}},
         {{"id", "clip-b"}, {"name", "Clip B"}, {"durationMs", 60000},
          {"pattern", {{"width", 64}, {"height", 48}, {"frameRate", 25}}}}});
    data["assetLibraries"] = {
        {"integrations", nlohmann::json::array()},
        {"libraries",
         {{{"type", 0},
           {"projects", {{{"id", "p1"}, {"name", "Project"}, {"rootFolderId", "root"}}}},
           {"folders",
            {{{"id", "root"},
              {"name", "Root"},
              {"items", {{{"type", 0}, {"id", "clip-a"}, {"name", "Clip A"}, {"hasThumbnail", true}}}}}}}}}}};
    if (change)
        change(data);
    return data.dump();
}

// The local user in that room, connected, with its services made.
struct AssetLibraryRoomFixture {
    explicit AssetLibraryRoomFixture(const std::string &data = AssetLibraryRoomData()) : join(true, true, data)
    {
        if (!Finish(join.room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})))
            return;
        join.room->Connect();
        if (QTest::qWaitFor([&] { return join.room->GetServices().GetSharedPlaybackManager() != nullptr; }, 5000))
            ready = Corvanta::Testing::WaitForRoomEngine(5000);
    }

    // A file the local user publishes; null when it did not reach the room.
    std::shared_ptr<StreamItem> PublishFile(const std::string &key)
    {
        Corvanta::Testing::PublishLocalStream(key, 10, "Clip");
        std::shared_ptr<StreamItem> stream;
        QTest::qWaitFor([&] { return (stream = join.room->GetStream(key)) != nullptr; }, 5000);
        return stream;
    }

    QuietConnectivityStats quiet;
    JoinFixture join;
    bool ready = false;
};
