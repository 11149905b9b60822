/*
 * Drives the tile's change signals from a table that pairs a signal of the stream with a signal of
 * the tile. Connect turns the rows into live connections, and AnnounceAll walks the same rows to
 * emit the tile's signals by hand after a binding. A property added to the table is thus both
 * repeated and announced.
 */
#include "StreamTileRelay.h"

#include "StreamController.h"
#include "room/StreamItem.h"

#include <algorithm>
#include <iterator>

namespace {

using ItemSignal = void (StreamItem::*)();
using TileSignal = void (StreamController::*)();

// One signal may stand in several rows on either side. A change of stream type, for example, sets
// off StreamTypeChanged, CanStopStreamChanged and IsRemoteAppChanged on the tile.
struct Relay {
    ItemSignal from;
    TileSignal to;
};

// In the order the tile announces its state when it is bound.
constexpr Relay Relays[] = {
    {&StreamItem::IdChanged, &StreamController::StreamIdChanged},
    {&StreamItem::StreamTypeChanged, &StreamController::StreamTypeChanged},
    {&StreamItem::StreamDirectionChanged, &StreamController::StreamDirectionChanged},
    {&StreamItem::NameChanged, &StreamController::NameChanged},
    {&StreamItem::IsPublisherChanged, &StreamController::IsPublisherChanged},
    {&StreamItem::IsLocalParticipantChanged, &StreamController::IsLocalParticipantChanged},
    {&StreamItem::IsActiveSpeakerChanged, &StreamController::IsActiveSpeakerChanged},
    {&StreamItem::HasConnectionIssuesChanged, &StreamController::HasConnectionIssuesChanged},
    // Whether the tile may stop its stream follows the stream's id, direction and type.
    {&StreamItem::IdChanged, &StreamController::CanStopStreamChanged},
    {&StreamItem::StreamDirectionChanged, &StreamController::CanStopStreamChanged},
    {&StreamItem::StreamTypeChanged, &StreamController::CanStopStreamChanged},
    {&StreamItem::IsPinnedChanged, &StreamController::IsPinnedChanged},
    {&StreamItem::IsPoppedOutChanged, &StreamController::IsPoppedOutChanged},
    {&StreamItem::HasVideoSourceChanged, &StreamController::HasVideoSourceChanged},
    {&StreamItem::IsVideoCaptureEnabledChanged, &StreamController::IsVideoCaptureEnabledChanged},
    {&StreamItem::IsVideoRenderEnabledChanged, &StreamController::IsVideoRenderEnabledChanged},
    {&StreamItem::IsVideoDisplayEnabledChanged, &StreamController::IsVideoDisplayEnabledChanged},
    {&StreamItem::IsVideoVisibleChanged, &StreamController::IsVideoVisibleChanged},
    {&StreamItem::HasAudioSourceChanged, &StreamController::HasAudioSourceChanged},
    {&StreamItem::IsAudioCaptureEnabledChanged, &StreamController::IsAudioCaptureEnabledChanged},
    {&StreamItem::HasAudioPlaybackDeviceChanged, &StreamController::HasAudioPlaybackDeviceChanged},
    {&StreamItem::IsAudioPlaybackEnabledChanged, &StreamController::IsAudioPlaybackEnabledChanged},
    {&StreamItem::PlaybackVolumeChanged, &StreamController::PlaybackVolumeChanged},
    {&StreamItem::MaxAudioPlaybackVolumeChanged, &StreamController::MaxAudioPlaybackVolumeChanged},
    // A remote application is a stream type.
    {&StreamItem::StreamTypeChanged, &StreamController::IsRemoteAppChanged},
    {&StreamItem::IsDeckLinkOutputActiveChanged, &StreamController::IsDeckLinkOutputActiveChanged},
    {&StreamItem::UserNameInitialsChanged, &StreamController::UserNameInitialsChanged},
    {&StreamItem::RoomAccessChanged, &StreamController::RoomAccessChanged},
};

} // namespace

// The connections are not unique, so a second call for the same pair would make the tile emit
// twice for each change. Before connecting the same stream again, the old connections have to be
// cut. Qt drops them by itself when either object is destroyed.
void StreamTileRelay::Connect(StreamItem &stream, StreamController &tile)
{
    for (const Relay &relay : Relays)
        QObject::connect(&stream, relay.from, &tile, relay.to);
}

// Slots connected directly run inside this loop and may read other properties of the tile, so the
// stream should already be in place when this is called.
void StreamTileRelay::AnnounceAll(StreamController &tile)
{
    // A signal several of the stream's signals feed is announced once.
    for (auto relay = std::begin(Relays); relay != std::end(Relays); ++relay) {
        // Only the rows before the current one are searched, so the first row with a given target
        // emits and later ones are skipped. CanStopStreamChanged stands in rows nine, ten and
        // eleven: it goes out at the ninth and is passed over at the next two, which makes 26
        // signals from 28 rows.
        const bool repeated = std::any_of(std::begin(Relays), relay, [to = relay->to](const Relay &earlier) {
            return earlier.to == to;
        });
        if (!repeated)
            (tile.*(relay->to))();
    }
}
