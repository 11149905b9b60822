#pragma once

#include "Corvanta/DAMIntegrationType.h"
#include "Corvanta/ScreenshareSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvanta {

class StreamCapture;

// What the engine needs to start publishing a stream again: the kind of capture and the name the
// room shows for it.
struct OutgoingStreamSettings {
    int captureKind = 0;
    std::string displayName;
    // Set only for a screen share: what it captures.
    std::optional<ScreenshareSettings> screenshare;
    // Which library a stream of library files plays from; other streams ignore it.
    DAMIntegrationType damIntegrationType = DAMIntegrationType::Box;
};

// One stream this client publishes.
class OutgoingStream {
public:
    OutgoingStream(std::string id, std::shared_ptr<StreamCapture> capture, OutgoingStreamSettings settings);
    std::string GetId() const { return id; }
    std::shared_ptr<StreamCapture> GetCapture() const { return capture; }
    OutgoingStreamSettings GetSettings() const { return settings; }

private:
    const std::string id;
    const std::shared_ptr<StreamCapture> capture;
    const OutgoingStreamSettings settings;
};

} // namespace Corvanta
