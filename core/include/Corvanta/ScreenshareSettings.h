/*
 * Two kinds of stream settings wrap a parameter struct and answer the StreamSettings interface
 * from it. The parameters are copied in at construction and can only be read afterwards, so a
 * change means building a new settings object. The remote application kind nests a whole screen
 * share and takes its media block from there.
 */
#pragma once

#include "Corvanta/StreamMediaParameters.h"
#include "Corvanta/StreamSettings.h"

#include <cstdint>

namespace Corvanta {

// What a screen share captures: a screen (kind 0) or a window (kind 1), by the source's id.
struct ScreenshareParameters {
    std::int32_t sourceKind = 0;
    // Separate from media.captureSource, which starts at -1 rather than 0; setting one leaves the
    // other unchanged.
    std::int32_t sourceId = 0;
    bool captureAudio = true;
    bool hideCursor = false;
    bool wideColor = false;
    bool hdr = false;
    bool excludeOwnWindows = false;
    StreamMediaParameters media;
};

// The stream settings of a screen share.
struct ScreenshareSettings : public StreamSettings {
    ScreenshareSettings() = default;
    explicit ScreenshareSettings(const ScreenshareParameters &parameters) : parameters(parameters) {}
    const ScreenshareParameters &GetParameters() const { return parameters; }

    StreamType GetStreamType() const override { return StreamType::Screenshare; }
    // The reference points into this object, so it must not outlive it.
    const StreamMediaParameters &GetMediaParameters() const override { return parameters.media; }
    // Copies through the concrete type, so nothing is sliced; the colour description is duplicated
    // too, leaving the clone independent.
    std::shared_ptr<StreamSettings> Clone() const override { return std::make_shared<ScreenshareSettings>(*this); }

private:
    ScreenshareParameters parameters;
};

// A screen shared as a remotely controllable application.
struct RemoteAppStreamParameters {
    std::string remoteAppId;
    ScreenshareParameters screenshare;
};

class RemoteAppStreamSettings : public StreamSettings {
public:
    explicit RemoteAppStreamSettings(const RemoteAppStreamParameters &parameters) : parameters(parameters) {}
    const RemoteAppStreamParameters &GetParameters() const { return parameters; }

    // Differs from the nested share's type, so code switching on Screenshare does not match this
    // kind.
    StreamType GetStreamType() const override { return StreamType::RemoteApp; }
    const StreamMediaParameters &GetMediaParameters() const override { return parameters.screenshare.media; }
    std::shared_ptr<StreamSettings> Clone() const override { return std::make_shared<RemoteAppStreamSettings>(*this); }

private:
    RemoteAppStreamParameters parameters;
};

} // namespace Corvanta
