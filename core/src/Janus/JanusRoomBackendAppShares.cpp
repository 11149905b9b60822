#include "Janus/JanusRoomBackend.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Backend/RemoteApp.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/StreamSettings.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Corvanta/XScreenCapture.h"
#include "Janus/JanusAppShares.h"
#include "Janus/JanusRoomEngine.h"
#include "Room/RemoteControlRelay.h"
#include "Streams/PublishedMedia.h"

#include <QString>

// The App Shares of a room on a Janus server: the window of the application the share names,
// captured from the X server as a shared window is; and the control of every shared screen there.
namespace Corvanta::Janus {
namespace {

constexpr auto JanusRoomBackendAppSharesCategory = "Janus";
constexpr double JanusRoomBackendAppSharesFrameRate = 15.0;
// A member's subscription to a new feed, data channel included, takes a second or two on a busy
// machine: the repeats cover a few seconds after a share or a member's stream came.
constexpr int JanusRoomBackendAppSharesRepeatMs = 1000;
constexpr int JanusRoomBackendAppSharesRepeats = 5;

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

// The id by which the members ask for the control of a shared screen and aim their input at it: a
// shared application's id (its stream's core id), a screen share's whole stream id. None for a stream
// that shares no screen.
std::optional<std::string> JanusRoomBackendAppSharesControlId(const StreamIdentifier &identifier)
{
    if (identifier.GetStreamType() == StreamType::RemoteApp)
        return identifier.GetCoreID();
    if (identifier.GetStreamType() == StreamType::Screenshare)
        return identifier.ToString(true);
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
    // Its owner is the member who shares it; whether the others may control it, the owner says.
    const std::string local = roster->GetLocalUserId();
    const auto foreign = [&local](const std::string &streamId) {
        const StreamIdentifier identifier(streamId, true);
        return identifier.GetOwnerID() != local ? JanusRoomBackendAppSharesControlId(identifier) : std::nullopt;
    };
    for (const auto &streamId : removed)
        if (const auto appId = foreign(streamId))
            controlRelay->Withdraw(*appId);
    for (const auto &streamId : added)
        if (const auto appId = foreign(streamId))
            controlRelay->Announce(
                std::make_shared<Backend::RemoteApp>(*appId, StreamIdentifier(streamId, true).GetOwnerID(), false));
    // A member whose stream came may be new, and subscribing to this client's shares now.
    if (!added.empty())
        RepeatOwnedControl();
}

bool JanusRoomBackend::PublishControlledShare(const std::string &streamId, const StreamSettings &settings,
                                              const std::function<void(std::function<void(bool)>)> &publish)
{
    const StreamIdentifier identifier(streamId, true);
    const auto appId = JanusRoomBackendAppSharesControlId(identifier);
    if (!appId || identifier.GetStreamType() != settings.GetStreamType())
        return false;
    const std::string userId = roster->GetLocalUserId();
    const bool open = input->GetOptions().othersMayControlShares;
    // Not waited for: this runs on the delegate's thread, which the publish goes through. A share that
    // did not start has nothing to control, and is not counted.
    bool published = false;
    appShares->Start({*appId, streamId, userId, open}, [&publish, &published](JanusAppShares::Settled settled) {
        published = true;
        publish(std::move(settled));
    });
    // Refused (the application is shared here already): the stream goes out as any other.
    if (!published)
        return false;
    LOG(Logger::Debug, JanusRoomBackendAppSharesCategory, "Screen share %s is controlled through the room%s",
        streamId.c_str(), open ? ", open to the other members" : "");
    RepeatOwnedControl();
    return true;
}

void JanusRoomBackend::EndControlledShare(const std::string &streamId)
{
    appShares->EndOfStream(streamId);
}

void JanusRoomBackend::RepeatOwnedControl()
{
    const uint64_t connection = CurrentConnection();
    std::lock_guard lock(mutex);
    if (!engine)
        return;
    Engine &current = *engine;
    current.thread.Post([this, &current, connection] {
        if (!current.Serves(connection))
            return;
        if (!current.ownedControl)
            current.ownedControl = timers->Make(OwnedControlTimerName, JanusRoomBackendAppSharesRepeatMs,
                                                [this, &current, connection] {
                                                    if (!current.Serves(connection))
                                                        return;
                                                    current.notifier.Post(connection, [relay = controlRelay](
                                                                                          const auto &) {
                                                        relay->RepeatOwnedControl();
                                                    });
                                                    if (--current.ownedControlRepeats > 0)
                                                        current.ownedControl->Start();
                                                });
        current.ownedControlRepeats = JanusRoomBackendAppSharesRepeats;
        current.ownedControl->Start();
    });
}

} // namespace Corvanta::Janus
