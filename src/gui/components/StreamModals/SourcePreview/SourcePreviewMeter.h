#pragma once

#include <QTimer>

#include <memory>
#include <string>

template<typename T>
class CallbackLink;

class SourcePreview;
namespace Corvanta {
class OutgoingStreamManager;
}

// The audio meter of a preview's capture: it subscribes to the capture's meter, hands the average
// level to the preview's thread, and lets the shown level fall back to 0 a second after the last one.
class SourcePreviewMeter {
public:
    // The meter's callbacks reach the preview through its link, which the preview clears as it goes.
    SourcePreviewMeter(SourcePreview &preview, std::shared_ptr<CallbackLink<SourcePreview>> link);
    SourcePreviewMeter(const SourcePreviewMeter &) = delete;
    SourcePreviewMeter &operator=(const SourcePreviewMeter &) = delete;

    // Readies the fall back to 0; again after a new binding of the preview.
    void Arm();
    // The preview's current capture, with the engine's outgoing streams that run it, which the meter
    // keeps to unsubscribe from; nothing without them.
    void Subscribe(std::shared_ptr<Corvanta::OutgoingStreamManager> streams);
    // Nothing when no subscription was taken.
    void Unsubscribe();

private:
    SourcePreview &preview;
    const std::shared_ptr<CallbackLink<SourcePreview>> link;
    std::shared_ptr<Corvanta::OutgoingStreamManager> subscribed;
    std::string subscriptionId;
    QTimer resetTimer;
};
