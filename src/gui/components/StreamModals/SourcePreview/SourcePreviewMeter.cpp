/*
 * Turns the core's audio levels into the one level the preview shows. The subscription's callback
 * averages the levels on the thread that calls it and hands the result to the preview's thread;
 * each announced level change restarts a timer that sets the level to 0 when it runs out.
 */
#include "SourcePreviewMeter.h"

#include "SourcePreview.h"
#include "utils/CallbackLink.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/AudioUtils.h>
#include <Corvanta/OutgoingStreamManager.h>

namespace {

constexpr int SourcePreviewLevelHoldMs = 1000;

} // namespace

SourcePreviewMeter::SourcePreviewMeter(SourcePreview &preview, std::shared_ptr<CallbackLink<SourcePreview>> link)
    : preview(preview), link(std::move(link)), resetTimer(&preview)
{
}

void SourcePreviewMeter::Arm()
{
    resetTimer.setSingleShot(true);
    // Both earlier connections go first, so calling Arm again does not leave two handlers per
    // signal.
    resetTimer.disconnect(&preview);
    QObject::disconnect(&preview, &SourcePreview::AudioLevelChanged, &resetTimer, nullptr);
    QObject::connect(&resetTimer, &QTimer::timeout, &preview, [this] { preview.SetAudioLevel(0.0f); });
    // Level changes at 0 ms and 400 ms put the fall at 1400 ms, not at 1000 ms.
    QObject::connect(&preview, &SourcePreview::AudioLevelChanged, &resetTimer, [this] {
        resetTimer.stop();
        resetTimer.start(SourcePreviewLevelHoldMs);
    });
}

void SourcePreviewMeter::Subscribe(std::shared_ptr<Corvanta::OutgoingStreamManager> streams)
{
    if (!streams)
        return;
    subscribed = std::move(streams);
    subscriptionId = subscribed->SubscribeToAudioMeter(
        preview.GetCaptureId(), [link = link](const std::vector<double> &levels, double floor, double top) {
            const float level = Corvanta::AudioUtils::CalculateAverageVolume(levels, floor, top);
            link->With([level](SourcePreview &shown) {
                SourcePreview *target = &shown;
                RunOnThreadOf(target, [target, level] { target->SetAudioLevel(level); });
            });
        });
}

void SourcePreviewMeter::Unsubscribe()
{
    // Needs the capture id the subscription was taken with, so it has to run before the id is
    // cleared.
    if (subscribed)
        subscribed->UnsubscribeFromAudioMeter(preview.GetCaptureId(), subscriptionId);
    subscribed.reset();
    subscriptionId.clear();
}
