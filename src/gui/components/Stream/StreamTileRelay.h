#pragma once

class StreamController;
class StreamItem;

// The change signals a tile repeats from its stream: each of the stream's signals becomes the tile's
// signal of the property that mirrors it. The reactions beyond a repeat (unpinning a popped-out
// stream, the video switch, the frame description) stay with the tile.
namespace StreamTileRelay {

// Automatic connections, so that a signal the stream emits on a core thread reaches the tile on its own.
void Connect(StreamItem &stream, StreamController &tile);
// Every mirrored property's signal once, for a tile that has just been bound.
void AnnounceAll(StreamController &tile);

} // namespace StreamTileRelay
