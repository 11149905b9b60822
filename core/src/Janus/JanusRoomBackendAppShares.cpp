#include "Janus/JanusRoomBackend.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Backend/RemoteApp.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Corvanta/XScreenCapture.h"
#include "Janus/JanusAppShares.h"
#include "Janus/JanusRoomEngine.h"
#include "Room/RemoteControlRelay.h"
#include "Streams/PublishedMedia.h"

#include <QString>

// The App Shares of a room on a Janus server: the window of the application the share names,
// captured from the X server as a shared window is.
namespace Corvanta::Janus {
namespace {

constexpr auto JanusRoomBackendAppSharesCategory = "Janus";
constexpr double JanusRoomBackendAppSharesFrameRate = 15.0;

// The topmost shown window that is the application's: its whole title, or the instance or class name
// of its WM_CLASS, is the application's name, whatever the case. A window whose title only mentions
// the name (a terminal in a folder of that name, a page about the application) is not shared.
std::optional<uint32_t> JanusRoomBackendAppSharesWindowOf(const std::string &appTitle)
{
    const QString name = QString::fromStdString(appTitle).trimmed();
    if (name.isEmpty())
        return std::nullopt;
    const auto named = [&name](const std::string &text) {
        return QString::fromStdString(text).trimmed().compare(name, Qt::CaseInsensitive) == 0;
    };
    for (const auto &window : XScreenCapture::ListWindows())
        if (named(window.name) || named(window.instanceName) || named(window.className))
            return static_cast<uint32_t>(window.id);
    return std::nullopt;
}

} // namespace

void JanusRoomBackend::PublishRemoteApp(const std::string &roomId, const std::string &remoteAppId,
                                        const std::string &streamName, const std::string &appTitle)
{
    uint64_t connection = 0;
    {
        std::lock_guard lock(mutex);
        // Refused, not ignored: the caller's refusal path lets go of the App Share it counted.
        if (!engine || roomId.empty() || roomId != joinedRoomId || remoteAppId.empty())
            throw Backend::Exception("The room " + roomId + " is not joined here", "remote_app_unavailable", 404);
        connection = engine->notifier.GetConnection();
    }
    const auto window = JanusRoomBackendAppSharesWindowOf(appTitle);
    std::shared_ptr<PublishedMedia> media =
        window ? PublishedMedia::ForWindow(*window, JanusRoomBackendAppSharesFrameRate,
                                           [this, remoteAppId] { EndAppShareOfGoneWindow(remoteAppId); })
               : nullptr;
    if (!media)
        throw Backend::Exception("No window of " + appTitle + " is open to share", "remote_app_unavailable", 404);
    const std::string userId = roster->GetLocalUserId();
    const std::string streamId = StreamIdentifier(StreamType::RemoteApp, userId, remoteAppId).ToString(true);
    // Published as every stream of this client is, on the delegate's thread and then the engine's;
    // the share counts once the server has taken its stream.
    auto started = appShares->Start({remoteAppId, streamId, userId}, [&](JanusAppShares::Settled settled) {
        std::lock_guard lock(mutex);
        if (!engine)
            return;
        engine->notifier.Post(connection, [this, connection, streamId, streamName, media, settled](
                                              const std::shared_ptr<VideoRoomDelegate> &receiver) {
            Publish(connection, streamId, streamName, static_cast<int>(StreamType::RemoteApp), media, false, receiver,
                    std::nullopt, settled);
        });
    });
    LOG(Logger::Debug, JanusRoomBackendAppSharesCategory, "App Share of window %u starts: %s", *window,
        streamId.c_str());
    // A share that did not start goes the caller's way of a refused one.
    started.get();
    LOG(Logger::Debug, JanusRoomBackendAppSharesCategory, "App Share published: %s", streamId.c_str());
}

bool JanusRoomBackend::EndRemoteApp(const std::string &remoteAppId)
{
    return appShares->End(remoteAppId);
}

// The application's window went away: its share ends, and the service learns that the application
// it runs is gone (its stop finds the share ended already).
void JanusRoomBackend::EndAppShareOfGoneWindow(const std::string &remoteAppId)
{
    const uint64_t connection = CurrentConnection();
    std::lock_guard lock(mutex);
    // A room that ended took its shares with it.
    if (!engine)
        return;
    engine->notifier.Post(connection, [this, remoteAppId](const std::shared_ptr<VideoRoomDelegate> &) {
        if (!EndRemoteApp(remoteAppId))
            return;
        try {
            Backend::GetServiceBackend().StopRemoteApp(remoteAppId);
        } catch (const Backend::Exception &error) {
            LOG(Logger::Debug, JanusRoomBackendAppSharesCategory, "The service keeps no application %s: %s",
                remoteAppId.c_str(), error.what());
        }
    });
}

void JanusRoomBackend::FollowRemoteApps(const std::vector<std::string> &added, const std::vector<std::string> &removed)
{
    // The application's id travels as the stream's core id; its owner is the member who shares it.
    const std::string local = roster->GetLocalUserId();
    const auto appOf = [&local](const std::string &streamId) {
        const StreamIdentifier identifier(streamId, true);
        return identifier.GetStreamType() == StreamType::RemoteApp && identifier.GetOwnerID() != local
                   ? std::optional(identifier)
                   : std::nullopt;
    };
    for (const auto &streamId : removed)
        if (const auto identifier = appOf(streamId))
            controlRelay->Withdraw(identifier->GetCoreID());
    for (const auto &streamId : added)
        if (const auto identifier = appOf(streamId))
            controlRelay->Announce(
                std::make_shared<Backend::RemoteApp>(identifier->GetCoreID(), identifier->GetOwnerID(), false));
}

} // namespace Corvanta::Janus
