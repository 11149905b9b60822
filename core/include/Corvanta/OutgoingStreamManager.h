#pragma once

#include <QObject>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvanta {

class StreamCapture;

// What the engine needs to start publishing a stream again: the kind of capture and the name the
// room shows for it.
struct OutgoingStreamSettings {
    int captureKind = 0;
    std::string displayName;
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
    // The engine's record of what it publishes.
    void AddStream(const std::shared_ptr<OutgoingStream> &stream);
    void RemoveAllStreams();

private:
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<OutgoingStream>> streams;
};

} // namespace Corvanta
