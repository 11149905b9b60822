#pragma once

#include "Corvanta/Backend/DAMServiceClient.h"

#include <string>
#include <vector>

namespace Corvanta::Backend {

// The service reports a sidecar's failure to every client alive, each on its own thread.
void ReportDAMPlaybackError(DAMServiceClient::PlaybackErrorType type, const std::string &message,
                            const std::vector<std::string> &streamIds);
// Every client alive reports the sidecar streams of its room again.
void PublishDAMPlaybackStatus();

} // namespace Corvanta::Backend
