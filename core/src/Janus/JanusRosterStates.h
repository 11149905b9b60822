#pragma once

namespace Corvanta {
struct DataChannelMessage;
}

namespace Corvanta::Janus {

// A member's client tells the room whether its streams send sound and pictures ("stream-state-broadcast"
// and "stream-mic-broadcast": when they change, and again for a member who joins). The switches of the
// received stream follow what its owner says, and only its owner: the sender is the member the server
// names for the channel, and a message about somebody else's stream changes nothing. Other messages
// pass untouched. On the delivery thread of data-channel messages.
void FollowPublisherState(const DataChannelMessage &message);

} // namespace Corvanta::Janus
