#include "Corvanta/DAMStreamSettings.h"

#include "Corvanta/StreamIdentifier.h"

namespace Corvanta {

DAMStreamSettings::DAMStreamSettings(DAMIntegrationType integrationType, std::string sidecarStreamId, std::string url)
{
    parameters.integrationType = integrationType;
    parameters.sidecarStreamId = std::move(sidecarStreamId);
    parameters.location.path = std::move(url);
}

DAMStreamSettings::DAMStreamSettings(const DAMStreamParameters &parameters) : parameters(parameters) {}

StreamIdentifier DAMStreamSettings::GenerateStreamID(const std::string &ownerId) const
{
    return StreamIdentifier(StreamType::DAM, ownerId, parameters.sidecarStreamId);
}

} // namespace Corvanta
