#pragma once

#include "Corvanta/StreamType.h"

#include <memory>
#include <string>

namespace Corvanta {

struct BasicStreamSettings;
class StreamIdentifier;
struct StreamMediaParameters;

// What the engine publishes a stream of one source kind with. Settings objects are plain values:
// copy them freely.
class StreamSettings {
public:
    virtual ~StreamSettings() = default;

    // A new identifier for a stream of this kind owned by that user.
    virtual StreamIdentifier GenerateStreamID(const std::string &ownerId) const;
    // The size and rate the room negotiates the stream with.
    virtual BasicStreamSettings GetBasicSettings() const;

    virtual StreamType GetStreamType() const = 0;
    virtual const StreamMediaParameters &GetMediaParameters() const = 0;
    virtual std::shared_ptr<StreamSettings> Clone() const = 0;
};

} // namespace Corvanta
