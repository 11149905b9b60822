#pragma once

#include "Corvanta/Backend/AuthenticationProvider.h"
#include "Corvanta/DAMIntegrationType.h"
#include "Corvanta/FileStreamSettings.h"
#include "Corvanta/StreamSettings.h"
#include "Corvanta/StreamType.h"
#include "Corvanta/VideoColorCharacteristics.h"

#include <optional>
#include <string>

namespace Corvanta {

class StreamIdentifier;

// How a local capture reads and publishes a file that a sidecar plays.
struct DAMStreamParameters {
    DAMIntegrationType integrationType = DAMIntegrationType::Box;
    std::string sidecarStreamId;
    int32_t sourceKind = 1;
    FileLocation location;
    std::string serverStreamId;
    std::optional<Backend::AuthToken> token;
    bool loop = true;
    StreamVideoResolution resolution = StreamVideoResolution::R1080;
    double frameRate = 0;
    StreamPixelFormat pixelFormat = StreamPixelFormat::Unknown;
    VideoColorCharacteristics colorCharacteristics;
    int32_t audioSampleRate = 0;
    StreamAudioChannelLayout audioChannelLayout = StreamAudioChannelLayout::None;
    int32_t bitRate = 0;
    int32_t maxBitRate = 0;
};

// A local capture of a file that a sidecar plays: read from the sidecar's address, published as a
// library stream of the user for whom the sidecar runs.
class DAMStreamSettings {
public:
    DAMStreamSettings(DAMIntegrationType integrationType, std::string sidecarStreamId, std::string url);
    explicit DAMStreamSettings(const DAMStreamParameters &parameters);

    DAMIntegrationType GetIntegrationType() const { return parameters.integrationType; }
    std::string GetSidecarStreamId() const { return parameters.sidecarStreamId; }
    std::string GetUrl() const { return parameters.location.path; }
    const DAMStreamParameters &GetParameters() const { return parameters; }
    StreamIdentifier GenerateStreamID(const std::string &ownerId) const;

private:
    DAMStreamParameters parameters;
};

} // namespace Corvanta
