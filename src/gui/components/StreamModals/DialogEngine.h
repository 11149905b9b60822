#pragma once

#include <memory>
#include <string>

class ViewContext;
namespace Corvanta {
class OutgoingStreamManager;
class StreamSettings;
class VideoRoom;
} // namespace Corvanta

// The room engine a stream dialog publishes into: its window's, as the context hands it out. Null once
// the window is gone or in a context without one, where the dialog captures and publishes nothing.
std::shared_ptr<Corvanta::VideoRoom> DialogEngineOf(const std::weak_ptr<ViewContext> &context);
// That engine's outgoing streams, which run the dialog's preview capture; null without an engine.
std::shared_ptr<Corvanta::OutgoingStreamManager> DialogStreamsOf(const std::weak_ptr<ViewContext> &context);
// Publishes a new stream from the dialog's settings through that engine: the stream's id, empty when
// it did not start (no engine, or the engine refused it).
std::string StartDialogStream(const std::weak_ptr<ViewContext> &context, const Corvanta::StreamSettings &settings);
