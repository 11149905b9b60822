#pragma once

#include <memory>

class ViewContext;
namespace Corvanta {
class OutgoingStreamManager;
class VideoRoom;
} // namespace Corvanta

// The room engine a stream dialog publishes into: its window's, as the context hands it out. Null once
// the window is gone or in a context without one, where the dialog captures and publishes nothing.
std::shared_ptr<Corvanta::VideoRoom> DialogEngineOf(const std::weak_ptr<ViewContext> &context);
// That engine's outgoing streams, which run the dialog's preview capture; null without an engine.
std::shared_ptr<Corvanta::OutgoingStreamManager> DialogStreamsOf(const std::weak_ptr<ViewContext> &context);
