/*
 * Forwards to the demo switch for the sidecar token and to the backend's reporting of DAM playback
 * errors and status.
 */
#include "Corvanta/Testing.h"

#include "Demo/DemoLibrarySidecars.h"
#include "Room/DAMServiceClients.h"

namespace Corvanta::Testing {

void WithholdLibrarySidecarToken(bool withheld)
{
    Demo::WithholdLibrarySidecarToken(withheld);
}

void ReportLibrarySidecarError(int type, const std::string &message, const std::vector<std::string> &streamIds)
{
    // The int is cast as it is, so callers pass an enumerator's numeric value.
    Backend::ReportDAMPlaybackError(static_cast<Backend::DAMServiceClient::PlaybackErrorType>(type), message, streamIds);
}

void PublishLibrarySidecarStatus()
{
    Backend::PublishDAMPlaybackStatus();
}

} // namespace Corvanta::Testing
