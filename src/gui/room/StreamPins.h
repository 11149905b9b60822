#pragma once

#include <string>

// The pins of the room's display order, as a stream item reads and changes its own. Its change
// announcement is the display order's, which the room ties to each item.
class StreamPins {
public:
    virtual bool IsStreamPinned(const std::string &id) const = 0;
    virtual void PinStream(const std::string &id) = 0;
    virtual void UnpinStream(const std::string &id) = 0;

protected:
    ~StreamPins() = default;
};
