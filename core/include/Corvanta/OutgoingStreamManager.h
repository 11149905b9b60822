#pragma once

#include "Corvanta/DAMIntegrationType.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvanta {

namespace Stream {
class CameraPreview;
}
class DAMStreamSettings;
class DeviceStreamSettings;
class DeckLinkStreamSettings;
class StreamSettings;
struct LodestarMetadata;
struct LodestarSourceInfo;
class LodestarStreamSettings;
struct NDISource;
class NDIStreamSettings;
class OutgoingStream;
struct OutgoingStreamSettings;
class TestPatternSource;
class StreamCapture;
enum class StreamType : int;
struct DeckLinkMetadata;
struct NDIMetadata;
struct LodestarMetadata;

// The room engine's side of the streams this client publishes. Any thread may call it.
class OutgoingStreamManager : public QObject {
    Q_OBJECT
public:
    // Stops every local capture (camera, screens, files …) that feeds a stream of the room.
    void EndAllCaptures();

    // The stream's audio level meter: the callback runs on a core thread with one level per channel
    // and the meter's floor and top, until unsubscribed. An empty id means the subscription failed.
    using AudioMeterCallback = std::function<void(const std::vector<double> &levels, double floor, double top)>;
    std::string SubscribeToAudioMeter(const std::string &streamId, AudioMeterCallback callback);
    void UnsubscribeFromAudioMeter(const std::string &streamId, const std::string &subscriptionId);

    // A published stream, or else a local capture of StartCapture.
    std::shared_ptr<OutgoingStream> GetStream(const std::string &streamId) const;
    std::optional<OutgoingStreamSettings> GetStreamSettings(const std::string &streamId) const;
    // Whether a stream of this type is published; for library streams only those of that library count.
    bool IsStreamTypeBeingCaptured(StreamType type, DAMIntegrationType damIntegrationType) const;
    // The ids of the published streams of that type.
    std::vector<std::string> GetStreamIdsOfType(StreamType type) const;
    // The engine's record of what it publishes.
    void AddStream(const std::shared_ptr<OutgoingStream> &stream);
    void RemoveAllStreams();
    // False when the engine published no stream under that id.
    bool RemoveStream(const std::string &streamId);
    // Removes that record only while it is the one under its id: a stream published again meanwhile
    // keeps its own. False when it was not.
    bool RemoveStream(const std::shared_ptr<OutgoingStream> &stream);

    // Changes the capture of a running stream; false when the id is empty.
    bool ApplyStreamSettings(const std::string &streamId, const DeviceStreamSettings &settings);
    // Sends the metadata of every stream this client publishes to the room, as for a member who joined.
    void BroadcastStreamsMetadata();

    // Starts capturing the source the settings name and publishes it under the id, replacing what
    // that id published before; false when the id is empty.
    bool ApplyStreamSettings(const std::string &streamId, const StreamSettings &settings);
    // Captures a file that a sidecar plays and publishes it under the id; false when the settings'
    // address names no file. `previewOnly` captures without publishing.
    bool StartCapture(const std::string &streamId, const DAMStreamSettings &settings, bool previewOnly);
    // Runs a local capture of the settings' devices under the id (a dialog's preview, not published),
    // replacing what ran under it; its pictures go to the room delegate's frame callback of that id.
    // False when the id is empty or the settings name no device that can be captured here.
    bool StartCapture(const std::string &streamId, const DeviceStreamSettings &settings, bool previewOnly);
    // Runs a local capture of a capture card's input under the id (a dialog's preview, not published);
    // its pictures go to the room delegate's frame callback of that id. False when the card is absent.
    bool StartCapture(const std::string &streamId, const DeckLinkStreamSettings &settings, bool previewOnly);
    // Ends the capture of the id; `removeStream` also ends the stream in the room.
    void EndCapture(const std::string &streamId, bool removeStream);
    // Releases the engine's capture resources; the manager may be used again afterwards.
    void Deinit();

    // Source discovery: the callback receives every source known so far, on a core thread, once
    // soon after the start and again whenever the set changes, until the handle is stopped.
    using LodestarSourcesCallback = std::function<void(const std::vector<LodestarSourceInfo> &sources)>;
    using NDISourcesCallback = std::function<void(const std::vector<NDISource> &sources)>;
    uint64_t StartLodestarSourceDiscovery(LodestarSourcesCallback callback);
    void StopLodestarSourceDiscovery(uint64_t handle);
    uint64_t StartNDISourceDiscovery(NDISourcesCallback callback);
    void StopNDISourceDiscovery(uint64_t handle);

    // A dialog's preview of an NDI source under the id (not published), replacing what ran under it;
    // its pictures go to the room delegate's frame callback of that id. False when the id is empty or
    // the source cannot be received. EndCapture ends it.
    bool StartCapture(const std::string &streamId, const NDIStreamSettings &settings, bool previewOnly);
    // Signal metadata of a running capture: the callback receives the capture's record on a core thread
    // whenever it changes, until the observer of that capture id is stopped; a new observer replaces the
    // capture's earlier one. No callback runs after StopStreamMetadataObserver has returned.
    using DeckLinkMetadataCallback = std::function<void(DeckLinkMetadata metadata)>;
    using NDIMetadataCallback = std::function<void(NDIMetadata metadata)>;
    using LodestarMetadataCallback = std::function<void(LodestarMetadata metadata)>;
    void StartDeckLinkMetadataObserver(const std::string &captureId, DeckLinkMetadataCallback callback);
    void StartNDIMetadataObserver(const std::string &captureId, NDIMetadataCallback callback);
    void StartLodestarSourceMetadataObserver(const std::string &captureId, LodestarMetadataCallback callback);
    void StopStreamMetadataObserver(const std::string &captureId);
    // The editing-application source of that id as the application reports it now; empty when it has none.
    std::optional<LodestarSourceInfo> GetLodestarSourceWithID(const std::string &sourceId) const;
    // Captures an editing-application source under the id for a dialog's preview, replacing what ran
    // under it; its pictures go to the room delegate's frame callback of that id. False when the id is
    // empty or the application has no such source. EndCapture ends it.
    bool StartCapture(const std::string &streamId, const LodestarStreamSettings &settings, bool previewOnly);
    // Observers of the capture under the id: the source's own metadata, and the format of the frames
    // that arrive. Each reports on a core thread soon after the start and again on every change, until
    // stopped; starting again replaces the callback.
    void StopLodestarSourceMetadataObserver(const std::string &streamId);
    void StartLodestarFrameMetadataObserver(const std::string &streamId, LodestarMetadataCallback callback);
    void StopLodestarFrameMetadataObserver(const std::string &streamId);

private:
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<OutgoingStream>> streams;
    // Local captures that are not published (GetStream finds them, the published kinds do not count them).
    std::map<std::string, std::shared_ptr<Stream::CameraPreview>> localCaptures;
    std::map<std::string, std::shared_ptr<OutgoingStream>> localStreams;
    // NDI previews, by stream id; their entries in localStreams let the audio meter find them.
    std::map<std::string, std::shared_ptr<TestPatternSource>> ndiPreviews;
    // Ends the NDI preview under the id; false when none ran.
    bool EndNDICapture(const std::string &streamId);
    // Reports the source of the NDI preview under the id to its metadata observer, on a core thread.
    void ReportNDIPreviewMetadata(const std::string &streamId);
};

} // namespace Corvanta
