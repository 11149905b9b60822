#pragma once

#include "Corvanta/DAMIntegrationType.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvanta {

class StreamCapture;
struct ScreenshareSettings;

// What a screen share captures, or nothing: an optional that keeps the settings behind a pointer, so
// that this header names them without including them. Copies share the settings, which never change.
class OptionalScreenshareSettings {
public:
    OptionalScreenshareSettings &operator=(std::optional<ScreenshareSettings> settings);
    bool has_value() const { return settings != nullptr; }
    explicit operator bool() const { return has_value(); }
    const ScreenshareSettings &operator*() const { return *settings; }

private:
    std::shared_ptr<const ScreenshareSettings> settings;
};

// What the engine needs to start publishing a stream again: the kind of capture and the name the
// room shows for it.
struct OutgoingStreamSettings {
    int captureKind = 0;
    std::string displayName;
    // Set only for a screen share: what it captures.
    OptionalScreenshareSettings screenshare;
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
