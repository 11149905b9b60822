#pragma once

#include "Corvanta/DAMIntegrationType.h"
#include "Corvanta/ScreenshareSettings.h"

#include <QObject>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvanta {

class DeviceStreamSettings;
class StreamCapture;
enum class StreamType : int;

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

// The room engine's side of the streams this client publishes. Any thread may call it.
class OutgoingStreamManager : public QObject {
    Q_OBJECT
public:
    // Stops every local capture (camera, screens, files …) that feeds a stream of the room.
    void EndAllCaptures();

    std::shared_ptr<OutgoingStream> GetStream(const std::string &streamId) const;
    std::optional<OutgoingStreamSettings> GetStreamSettings(const std::string &streamId) const;
    // Whether a stream of this type is published; for library streams only those of that library count.
    bool IsStreamTypeBeingCaptured(StreamType type, DAMIntegrationType damIntegrationType) const;
    // The engine's record of what it publishes.
    void AddStream(const std::shared_ptr<OutgoingStream> &stream);
    void RemoveAllStreams();
    // False when the engine published no stream under that id.
    bool RemoveStream(const std::string &streamId);

    // Changes the capture of a running stream; false when the id is empty.
    bool ApplyStreamSettings(const std::string &streamId, const DeviceStreamSettings &settings);
    // Sends the metadata of every stream this client publishes to the room, as for a member who joined.
    void BroadcastStreamsMetadata();

private:
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<OutgoingStream>> streams;
};

} // namespace Corvanta
