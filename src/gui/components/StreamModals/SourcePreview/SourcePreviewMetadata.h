#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

template<typename T>
class CallbackLink;

class SourcePreview;
namespace Corvanta {
struct DeckLinkMetadata;
struct LodestarMetadata;
struct NDIMetadata;
class OutgoingStreamManager;
} // namespace Corvanta

// The metadata observer of a preview's capture: it starts and stops the core's observer of the
// source's kind, keeps the last record it delivered, and shows what the record says of the format in
// the preview, on the preview's thread, one hand-off per record. A report of a capture the preview
// has moved on from is dropped there, so a stopped capture's last report never mixes with the next.
class SourcePreviewMetadata {
public:
    using Record = std::variant<Corvanta::LodestarMetadata, Corvanta::NDIMetadata, Corvanta::DeckLinkMetadata>;

    // The observer's callbacks reach the preview through its link, which the preview clears as it goes.
    SourcePreviewMetadata(SourcePreview &preview, std::shared_ptr<CallbackLink<SourcePreview>> link);
    ~SourcePreviewMetadata();
    SourcePreviewMetadata(const SourcePreviewMetadata &) = delete;
    SourcePreviewMetadata &operator=(const SourcePreviewMetadata &) = delete;

    // Observe the preview's current capture, with the engine's outgoing streams that run it, which the
    // observer keeps to stop with; nothing without them.
    void StartDeckLinkObserver(std::shared_ptr<Corvanta::OutgoingStreamManager> streams);
    void StartLodestarObserver(std::shared_ptr<Corvanta::OutgoingStreamManager> streams);
    void StartNDIObserver(std::shared_ptr<Corvanta::OutgoingStreamManager> streams);
    // Nothing when no observer was started.
    void StopObserver();

    // Any thread: the last record an observer delivered.
    std::optional<Corvanta::LodestarMetadata> GetLodestar() const;
    std::optional<Corvanta::NDIMetadata> GetNDI() const;

private:
    // Keeps a delivered record, on the observer's thread.
    void Set(const Record &record);
    void ApplyForCapture(const std::string &capture, std::function<void()> work);
    void ApplyDeckLink(const Corvanta::DeckLinkMetadata &record);
    void ApplyNDI(const Corvanta::NDIMetadata &record);
    void ApplyLodestar(const Corvanta::LodestarMetadata &record);

    SourcePreview &preview;
    const std::shared_ptr<CallbackLink<SourcePreview>> link;
    std::shared_ptr<Corvanta::OutgoingStreamManager> observed;
    mutable std::mutex mutex;
    // Behind a pointer so that the header names the records' types without including them.
    const std::unique_ptr<Record> record;
};
