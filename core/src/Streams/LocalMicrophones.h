#pragma once

#include <memory>
#include <string>

namespace Corvanta {
class StreamCapture;
}

namespace Corvanta::LocalMicrophones {

// The microphones of the local captures that OutgoingStreamManager::StartCapture runs (a dialog's
// preview), by capture id: each drives the capture's meter while the capture's audio switch is on. An
// empty name, or one of no microphone of the machine, ends the capture's microphone.
void Start(const std::string &captureId, const std::string &microphoneName, std::shared_ptr<StreamCapture> capture);
void End(const std::string &captureId);

} // namespace Corvanta::LocalMicrophones
