/*
 * Answers who controls the application behind a tile's stream and keeps the tile informed when
 * that changes. Follow connects the application's signal to the tile's, and views that receive it
 * call GetControllerNames to read the list again. When the application is not there yet, Follow
 * leaves a request to be run again.
 */
#include "StreamTileRemoteApp.h"

#include "StreamController.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/Backend/RemoteApp.h>
#include <Corvanta/Backend/RemoteAppService.h>
#include <Corvanta/Logger.h>

namespace {

// The log category shared by the messages below.
constexpr auto StreamTileRemoteAppCategory = "RemoteApp";

} // namespace

std::shared_ptr<Corvanta::Backend::RemoteApp> StreamTileRemoteApp::GetApp() const
{
    return stream ? stream->GetRemoteApp() : nullptr;
}

bool StreamTileRemoteApp::IsRemoteApp() const
{
    return stream && stream->GetStreamType() == Corvanta::StreamType::RemoteApp;
}

// The room is needed because the application knows its controllers by user id and the room
// supplies the names.
QStringList StreamTileRemoteApp::GetControllerNames() const
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    const auto app = room ? GetApp() : nullptr;
    if (!app)
        return {};
    const auto controllers = app->GetRemoteControllers();
    LOG(Corvanta::Logger::Debug, StreamTileRemoteAppCategory, "Found %d remote controllers",
        static_cast<int>(controllers.size()));
    QStringList names;
    for (const auto &userId : controllers) {
        std::string name = room->GetParticipantName(userId);
        // A controller without a name still gets an entry, so the list is as long as the list of
        // ids and its size can serve as a count. Two nameless controllers appear as two entries
        // reading "Unknown".
        if (name.empty()) {
            LOG(Corvanta::Logger::Error, StreamTileRemoteAppCategory, "No name found for controller %s",
                userId.c_str());
            name = "Unknown";
        }
        LOG(Corvanta::Logger::Warning, StreamTileRemoteAppCategory, "Controller name: %s", name.c_str());
        names.append(QString::fromStdString(name));
    }
    return names;
}

// Safe to repeat for other stream types, which return before anything is connected or awaited.
void StreamTileRemoteApp::Follow(StreamController &tile) const
{
    // A shared screen is driven as an application is where the room carries its control.
    if (!IsRemoteApp() && !(stream && stream->GetStreamType() == Corvanta::StreamType::Screenshare))
        return;
    LOG(Corvanta::Logger::Debug, StreamTileRemoteAppCategory, "StreamController: connecting to remote app signals");
    // The tile goes along as the object to call back, and its method leads here again once an
    // application connects.
    const auto app =
        Corvanta::Backend::AwaitRemoteApp(&tile, &StreamController::SubscribeToRemoteAppStateChange, GetApp());
    if (!app) {
        LOG(Corvanta::Logger::Debug, StreamTileRemoteAppCategory,
            "StreamController: waiting for instance to become available for signal connection");
        // Nothing is announced on this path; the later run does that when there are controllers to
        // read.
        return;
    }
    // A tile rebound to the same application keeps one connection.
    QObject::connect(app.get(), &Corvanta::Backend::RemoteApp::RemoteControlStateChanged, &tile,
                     &StreamController::RemoteControllersChanged, Qt::UniqueConnection);
    // Controllers may have been set before the connection existed, so the tile signals once now to
    // make its views read the present state.
    emit tile.RemoteControllersChanged();
}
