#pragma once

#include "Corvanta/StreamMediaParameters.h"
#include "Corvanta/StreamSettings.h"

#include <string>

namespace Corvanta {

// An NDI source as discovery reports it; `name` identifies it on the network.
struct NDISource {
    std::string machine;
    std::string label;
    std::string name;
};

enum class NDIBandwidth : int32_t {
    Unspecified = 0,
    Highest = 1,
    Lowest = 2,
    AudioOnly = 3,
};

struct NDIStreamParameters {
    std::string sourceName;
    NDIBandwidth bandwidth = NDIBandwidth::Highest;
    StreamMediaParameters media;
};

// What a running NDI capture reports about its source.
class NDIStreamSettings : public StreamSettings {
public:
    explicit NDIStreamSettings(const NDIStreamParameters &parameters) : parameters(parameters) {}
    const NDIStreamParameters &GetParameters() const { return parameters; }

    StreamType GetStreamType() const override { return StreamType::NDI; }
    const StreamMediaParameters &GetMediaParameters() const override { return parameters.media; }
    std::shared_ptr<StreamSettings> Clone() const override { return std::make_shared<NDIStreamSettings>(*this); }

private:
    NDIStreamParameters parameters;
};

} // namespace Corvanta
