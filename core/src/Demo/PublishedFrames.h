#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Corvanta {
class VideoFrameBuffer;
}

namespace Corvanta::Demo::PublishedFrames {

// The room's other members as tests see them: every picture of a stream the client publishes reaches
// each observer, on the stream's capture thread.
using Observer = std::function<void(const std::string &streamId, const std::shared_ptr<VideoFrameBuffer> &frame)>;
int Add(Observer observer);
void Remove(int id);
void Deliver(const std::string &streamId, const std::shared_ptr<VideoFrameBuffer> &frame);

} // namespace Corvanta::Demo::PublishedFrames
