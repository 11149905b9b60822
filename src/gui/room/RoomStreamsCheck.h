#pragma once

#include <string>
#include <vector>

class StreamRoom;

// What must hold of a room's streams, their display order and their pins whenever the room is between
// two steps: each item is found under its own identifier; while the room holds a display order (from
// its set-up to its leave), the order holds each of the room's streams exactly once and nothing else,
// what is pinned is among them, and the popped-out list names only streams of the room that are popped
// out, each once; the local stream id names the local participant's own stream; the active speaker and
// the main viewer's stream, when the room names one, are streams of the room. Empty when all of it
// holds; otherwise one line for each rule broken, naming the streams. Any thread; each part is read
// under its own lock, so a step still under way on another thread may show as broken.
std::vector<std::string> CheckRoomStreams(const StreamRoom &room);
