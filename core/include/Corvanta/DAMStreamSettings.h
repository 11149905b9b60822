#pragma once

#include "Corvanta/DAMIntegrationType.h"
#include "Corvanta/StreamIdentifier.h"

#include <string>

namespace Corvanta {

// A local capture of a file that a sidecar plays: read from the sidecar's address, published as a
// library stream of the user for whom the sidecar runs.
class DAMStreamSettings {
public:
    DAMStreamSettings(DAMIntegrationType integrationType, std::string sidecarStreamId, std::string url);

    DAMIntegrationType GetIntegrationType() const { return integrationType; }
    std::string GetSidecarStreamId() const { return sidecarStreamId; }
    std::string GetUrl() const { return url; }
    StreamIdentifier GenerateStreamID(const std::string &ownerId) const;

private:
    DAMIntegrationType integrationType;
    std::string sidecarStreamId;
    std::string url;
};

} // namespace Corvanta
