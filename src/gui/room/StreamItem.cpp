/*
 * Ties one stream's capture, room engine and media feed to the signals that the interface binds
 * to. The constructors do the wiring: changes in the capture or in the manager of received streams
 * are passed on as the item's own signals, while changes of the card output and the watchers lead
 * to FollowWatch and FollowShownSize. Questions about the room lock the weak owner on each call
 * and have a plain answer ready for when the room has gone. The setters for names and flags
 * announce only real changes.
 */
#include "StreamItem.h"

#include "RoomAccess.h"
#include "RoomDetails.h"
#include "RoomModeration.h"
#include "StreamItemRoom.h"
#include "StreamPins.h"

#include "modules/Renderer/Frames/MediaFeed.h"

#include "Corvanta/Backend/RemoteApp.h"
#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/Stream/AudioPlaybackDeviceManager.h"
#include "Corvanta/Stream/DeviceCapture.h"
#include "Corvanta/VideoColorCharacteristics.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/VideoRoom.h"

namespace {

// Content is anything but a participant's camera, an Apple TV, a dummy and the recording agent.
constexpr unsigned NotContentMask = (1u << 2) | (1u << 6) | (1u << 12);

} // namespace

// Members are initialised in the order the header declares them, not the order written here. The
// id string is made from the identifier, and the subscription and the card output both take that
// string, so moving these fields in the header could hand them values not yet built.
StreamItem::StreamItem(StreamItemOwner roomOwner, const std::string &id, Corvanta::StreamType type,
                       Corvanta::StreamDirection direction, const std::string &displayName, bool publisher,
                       const std::shared_ptr<Corvanta::StreamCapture> &capture, std::shared_ptr<MediaFeed> givenFeed)
    : room(std::move(roomOwner.room)), owner(std::move(roomOwner.asked)), engine(std::move(roomOwner.engine)),
      capture(capture), identifier(id, true),
      idString(identifier.ToString(true)), streamType(type),
      streamDirection(direction), canvasOnly(false),
      sourceColorCharacteristics(std::make_unique<Corvanta::VideoColorCharacteristics>(
          Corvanta::VideoColorCharacteristics::BT709())),
      publisher(publisher), subscription(engine, idString, direction,
                                         [this] {
                                             // The mode is read from the room at each call, so a
                                             // room that starts recording later is noticed. A room
                                             // that has gone counts as not recording.
                                             const auto held = owner.lock();
                                             return held && held->GetDetails().GetRoomMode() == RoomMode::Recording;
                                         }),
      feed(givenFeed ? std::move(givenFeed) : std::make_shared<MediaFeed>()),
      deckLinkOutput(idString, feed), watchers([this] { return !IsIncoming() || IsDeckLinkOutputActive(); })
{
    feed->AnnounceOn(this, [this] { DescribeFeed(); });
    // Nothing is connected to the item yet, so the signals from this first naming reach nobody;
    // the room receives an item that already has its name and source name.
    SetName(QString::fromStdString(displayName));
    // A coarse timer may drift by a few percent, which does not matter for a check made about once
    // a second.
    watchdogTimerId = startTimer(1000, Qt::CoarseTimer);
    ConnectCapture();
    if (direction == Corvanta::StreamDirection::Incoming)
        ConnectIncomingStreamManager();
    // A change of capture, of rendering or of frames arriving is also announced as a change of the
    // display switch, so that bindings to videoDisplayEnabled read it again.
    connect(this, &StreamItem::IsVideoCaptureEnabledChanged, this, &StreamItem::IsVideoDisplayEnabledChanged);
    connect(this, &StreamItem::IsVideoRenderEnabledChanged, this, &StreamItem::IsVideoDisplayEnabledChanged);
    connect(this, &StreamItem::IsSourceReceivingFramesChanged, this, &StreamItem::IsVideoDisplayEnabledChanged);
    connect(&deckLinkOutput, &StreamDeckLinkOutput::ActiveChanged, this, &StreamItem::IsDeckLinkOutputActiveChanged);
    // A capture card that plays the stream out watches it as a tile does.
    connect(&deckLinkOutput, &StreamDeckLinkOutput::ActiveChanged, &watchers, &StreamWatchers::Recheck);
    connect(&watchers, &StreamWatchers::WatchedChanged, this, &StreamItem::FollowWatch);
    connect(&watchers, &StreamWatchers::ShownSizeChanged, this, &StreamItem::FollowShownSize);
    // Qt calls slots in the order they were connected, so the watchers are told to recheck before
    // the shown size is followed.
    connect(&deckLinkOutput, &StreamDeckLinkOutput::ActiveChanged, this, &StreamItem::FollowShownSize);
    // The room is told last, when the item's own connections are complete. Without a living room
    // the item simply stays unconnected to one.
    if (const auto held = owner.lock())
        held->ConnectStreamItem(*this);
}

// The direction is Incoming, but canvasOnly makes IsIncoming and IsOutgoing both false, so code
// that branches on them treats the item as neither. No capture is set, so LockCapture gives null,
// and the watchers' condition is constantly true, so the item counts as watched without any tile.
StreamItem::StreamItem(StreamItemOwner roomOwner, Corvanta::StreamIdentifier streamIdentifier)
    : room(std::move(roomOwner.room)), owner(std::move(roomOwner.asked)), engine(std::move(roomOwner.engine)),
      identifier(std::move(streamIdentifier)),
      idString(identifier.ToString(true)),
      streamType(identifier.GetStreamType()), streamDirection(Corvanta::StreamDirection::Incoming), canvasOnly(true),
      sourceColorCharacteristics(std::make_unique<Corvanta::VideoColorCharacteristics>(
          Corvanta::VideoColorCharacteristics::BT709())),
      publisher(true), subscription(engine, idString, std::nullopt, [] { return false; }),
      feed(std::make_shared<MediaFeed>()),
      deckLinkOutput(idString, feed),
      watchers([] { return true; })
{
    feed->AnnounceOn(this, [this] { DescribeFeed(); });
    watchdogTimerId = startTimer(1000, Qt::CoarseTimer);
    connect(this, &StreamItem::IsSourceReceivingFramesChanged, this, &StreamItem::IsVideoDisplayEnabledChanged);
    if (const auto held = owner.lock())
        held->ConnectStreamItem(*this);
}

StreamItem::~StreamItem()
{
    killTimer(watchdogTimerId);
    // The core may still write into the feed; nothing of it reaches this item any more.
    feed->AnnounceOn(nullptr, {});
}

void StreamItem::ConnectCapture()
{
    // The item holds its capture weakly and does not keep it alive; with none there is nothing to
    // forward.
    const auto captureObject = capture.lock();
    if (!captureObject)
        return;
    using Capture = Corvanta::StreamCapture;
    // These connect signal to signal with the item as receiver. If the capture emits on another
    // thread, Qt's automatic connection queues the signal to the item's own thread.
    connect(captureObject.get(), &Capture::IsAudioCaptureEnabledChanged, this, &StreamItem::IsAudioCaptureEnabledChanged);
    connect(captureObject.get(), &Capture::IsAudioPlaybackEnabledChanged, this, &StreamItem::IsAudioPlaybackEnabledChanged);
    connect(captureObject.get(), &Capture::IsVideoCaptureEnabledChanged, this, &StreamItem::IsVideoCaptureEnabledChanged);
    connect(captureObject.get(), &Capture::IsVideoRenderEnabledChanged, this, &StreamItem::IsVideoRenderEnabledChanged);
    connect(captureObject.get(), &Capture::PlaybackVolumeChanged, this, &StreamItem::PlaybackVolumeChanged);
    // The device signals exist only on a device capture; for any other kind the cast gives null
    // and the two source signals are not wired.
    if (auto *device = dynamic_cast<Corvanta::Stream::DeviceCapture *>(captureObject.get())) {
        connect(device, &Corvanta::Stream::DeviceCapture::VideoCaptureDeviceChanged, this, &StreamItem::HasVideoSourceChanged);
        connect(device, &Corvanta::Stream::DeviceCapture::AudioCaptureDeviceChanged, this, &StreamItem::HasAudioSourceChanged);
    }
}

void StreamItem::ConnectIncomingStreamManager()
{
    const auto manager = IncomingStreams();
    if (!manager)
        return;
    using Manager = Corvanta::IncomingStreamManager;
    // The manager reports for all received streams, so each slot first compares the id. Passing
    // the item as context makes Qt drop the connection when the item is destroyed, so the captured
    // pointer is not used after that. One change at the manager announces both the capture and the
    // playback switch.
    connect(manager.get(), &Manager::IsAudioPlaybackEnabledChanged, this, [this](const std::string &streamId) {
        if (streamId != idString)
            return;
        emit IsAudioCaptureEnabledChanged();
        emit IsAudioPlaybackEnabledChanged();
    });
    connect(manager.get(), &Manager::IsVideoRenderEnabledChanged, this, [this](const std::string &streamId) {
        if (streamId != idString)
            return;
        emit IsVideoCaptureEnabledChanged();
        emit IsVideoRenderEnabledChanged();
    });
    connect(manager.get(), &Manager::RemoteVolumeChanged, this, [this](const std::string &streamId) {
        if (streamId == idString)
            emit PlaybackVolumeChanged();
    });
}

QString StreamItem::GetId() const
{
    return QString::fromStdString(idString);
}

void StreamItem::SetName(const QString &newName)
{
    if (newName == name)
        return;
    name = newName;
    emit NameChanged();
    emit UserNameInitialsChanged();
    // The source name is derived only while there is none: once set, here or through
    // SetSourceName, it outlasts later renames.
    if (!sourceName.isEmpty())
        return;

    // "Anna | Camera 2" names the source "CAMERA 2 - ANNA".
    const QByteArray text = name.toUtf8();
    // The first separator counts. In "Anna | Camera 2" it stands at byte 4, so the source part
    // starts at 4 + 3 = 7; "A | B | C" becomes "B | C - A".
    const int separator = text.size() >= 3 ? text.indexOf(" | ") : -1;
    if (separator < 0) {
        SetSourceName(name);
        return;
    }
    QByteArray source = text.mid(separator + 3) + " - " + text.left(separator);
    // Only the letters a to z are raised. The bytes of other characters in UTF-8 lie outside that
    // range and pass unchanged, so an "é" stays small and the text stays valid.
    for (char &c : source)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    SetSourceName(QString::fromUtf8(source));
}

void StreamItem::SetSourceName(const QString &newName)
{
    // An empty name is ignored, so a source name can be replaced but not cleared.
    if (newName.isEmpty() || newName == sourceName)
        return;
    sourceName = newName;
    emit SourceNameChanged();
}

QString StreamItem::GetUserNameInitials() const
{
    if (name.isEmpty())
        return {};
    QString initials = name.left(1).toUpper();
    // Only the first space counts: "Anna Maria Berg" gives "AM". "Anna" gives "A", and so does
    // "Anna " because nothing follows the space.
    const qsizetype space = name.indexOf(QLatin1Char(' '));
    if (space >= 0 && space + 1 < name.size())
        initials += name.mid(space + 1, 1).toUpper();
    return initials;
}

void StreamItem::SetSourceFrameRate(float rate)
{
    // The exchange stores the new value and returns the old one in a single atomic step, so two
    // threads that set the same new rate cannot both announce it. The flag setters below work the
    // same way.
    if (sourceFrameRate.exchange(rate) != rate)
        emit SourceFrameRateChanged();
}

bool StreamItem::IsActiveSpeaker() const
{
    const auto roomObject = owner.lock();
    return roomObject && roomObject->GetActiveSpeaker() == idString;
}

bool StreamItem::IsPrimaryStream() const
{
    const auto roomObject = owner.lock();
    return roomObject && roomObject->GetPrimaryStream() == idString;
}

bool StreamItem::IsPrimaryStreamOfRoom() const
{
    const auto roomObject = owner.lock();
    if (!roomObject)
        return false;
    // While the room has no primary stream, every stream of it passes as the primary one;
    // IsPrimaryStream answers false in that case.
    return roomObject->GetPrimaryStream().empty() || IsPrimaryStream();
}

bool StreamItem::IsPinned() const
{
    const auto roomObject = owner.lock();
    const auto pins = roomObject ? roomObject->GetStreamPins() : nullptr;
    return pins && pins->IsStreamPinned(idString);
}

void StreamItem::SetPinned(bool pinned)
{
    // The item keeps no pin flag of its own: the pin is written to the room's pins, where IsPinned
    // reads it back. Without a room or pins the request is dropped.
    const auto roomObject = owner.lock();
    const auto pins = roomObject ? roomObject->GetStreamPins() : nullptr;
    if (!pins)
        return;
    if (pinned)
        pins->PinStream(idString);
    else
        pins->UnpinStream(idString);
}

RoomAccess *StreamItem::GetRoomAccess() const
{
    const auto roomObject = owner.lock();
    // The returned pointer is borrowed and does not keep the access object alive once its owners
    // let go of it.
    return roomObject ? roomObject->GetDetails().GetRoomAccess().get() : nullptr;
}

void StreamItem::removeFromRoom()
{
    if (const auto roomObject = owner.lock())
        roomObject->GetModeration().KickFromRoom(idString);
}

void StreamItem::muteForAll()
{
    if (const auto roomObject = owner.lock())
        roomObject->GetModeration().MuteParticipant(idString);
}

void StreamItem::SetPublisher(bool value)
{
    if (publisher.exchange(value) != value)
        emit IsPublisherChanged();
}

bool StreamItem::IsLocalParticipant() const
{
    // A living capture decides by its kind alone. Type and direction are consulted only when there
    // is none, for example after the capture has gone.
    if (const auto captureObject = LockCapture())
        return captureObject->GetCaptureKind() == 0;
    return streamType == Corvanta::StreamType::Participant && streamDirection == Corvanta::StreamDirection::Outgoing;
}

bool StreamItem::IsContentStream() const
{
    const auto type = static_cast<unsigned>(streamType);
    // Bit 0 is not in the mask, so without this test type 0 would count as content.
    if (type == 0)
        return false;
    // The mask has no bit above 12, so higher types are content. Answering them here also keeps
    // the shift below within the width of the integer, where a larger one would be undefined.
    if (type > 12)
        return true;
    // The mask is 4 + 64 + 4096 = 4164. Type 3 gives the bit 8, which is not in it, so it is
    // content; type 6 gives 64, which is, so it is not.
    return (NotContentMask & (1u << type)) == 0;
}

void StreamItem::SetHasConnectionIssues(bool value)
{
    if (connectionIssues.exchange(value) != value)
        emit HasConnectionIssuesChanged();
}

void StreamItem::SetVideoVisible(bool value)
{
    if (videoVisible.exchange(value) != value)
        emit IsVideoVisibleChanged();
}

void StreamItem::SetPoppedOut(bool value)
{
    if (poppedOut.exchange(value) != value)
        emit IsPoppedOutChanged();
}

bool StreamItem::HasVideoSource() const
{
    const auto captureObject = LockCapture();
    // With no capture to ask, as for a canvas-only item, the source is taken to exist;
    // HasAudioSource answers the same way.
    return captureObject ? captureObject->HasVideoSource() : true;
}

bool StreamItem::HasAudioSource() const
{
    const auto captureObject = LockCapture();
    return captureObject ? captureObject->HasAudioSource() : true;
}

bool StreamItem::HasAudioPlaybackDevice() const
{
    // Only the local participant's answer depends on the playback device selected on this machine;
    // every other stream reports true.
    if (!IsLocalParticipant())
        return true;
    return Corvanta::Stream::AudioPlaybackDeviceManager::Instance()->HasSelectedDevice();
}

bool StreamItem::IsAudioLossless() const
{
    if (IsOutgoing()) {
        const auto captureObject = LockCapture();
        return captureObject && captureObject->IsAudioLossless();
    }
    // A canvas-only item is neither outgoing nor incoming, so it gets no manager here and reports
    // false, as does a received stream without an engine.
    const auto incoming = IsIncoming() ? IncomingStreams() : nullptr;
    return incoming && incoming->IsAudioLossless(idString);
}

std::string StreamItem::GetRemoteAppId() const
{
    // The remote application's id travels as the core id of the stream's identifier.
    return streamType == Corvanta::StreamType::RemoteApp ? identifier.GetCoreID() : std::string();
}

std::shared_ptr<Corvanta::Backend::RemoteApp> StreamItem::GetRemoteApp() const
{
    // The application is the service's: it may connect after its stream appeared, and go before it. A
    // shared screen whose control the room carries goes by its whole stream id.
    const std::string id =
        streamType == Corvanta::StreamType::Screenshare ? identifier.ToString(true) : GetRemoteAppId();
    // The id is empty for a stream that is neither a remote application nor a shared screen, and
    // the service is then not asked. The lookup is repeated on each call, so callers should expect
    // null at one time and an application at another.
    return id.empty() ? nullptr : Corvanta::Backend::RemoteAppService::Instance()->GetRemoteApp(id);
}
