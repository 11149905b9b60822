#pragma once

#include "Corvanta/DeckLinkTypes.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

class MediaFeed;
class MediaFeedReader;
namespace Corvanta {
class DeckLinkOutputDevice;
struct VideoColorCharacteristics;
} // namespace Corvanta

// The play-out of one stream on a capture card's output: one output at most, which reads the stream's
// media feed (pictures and sound) on the core's threads. Going, it releases its device without stopping
// it: the room stops an output when its stream ends. Runs on the stream item's thread.
class StreamDeckLinkOutput : public QObject {
    Q_OBJECT
public:
    StreamDeckLinkOutput(std::string streamId, std::shared_ptr<MediaFeed> feed);
    ~StreamDeckLinkOutput() override;

    // Stops a running output first; nothing changes when the card starts none.
    void Start(uint64_t deviceId, Corvanta::DeckLinkConnectionType connection,
               Corvanta::DeckLinkSDILinkConfig linkConfig, Corvanta::DeckLinkDisplayMode mode,
               const Corvanta::VideoColorCharacteristics &colorCharacteristics, bool allowApproximateGamma,
               bool enableThreadloomScaling);
    void Stop();
    std::shared_ptr<Corvanta::DeckLinkOutputDevice> GetDevice() const { return device; }
    // Attaches the device (none detaches), announced when it is another one.
    void SetDevice(const std::shared_ptr<Corvanta::DeckLinkOutputDevice> &device);
    // A device is attached and its card plays.
    bool IsActive() const;

signals:
    void ActiveChanged();

private:
    const std::string streamId;
    const std::shared_ptr<MediaFeed> feed;
    std::shared_ptr<Corvanta::DeckLinkOutputDevice> device;
    // The output's reader of the feed.
    std::shared_ptr<MediaFeedReader> reader;
};
