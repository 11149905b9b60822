/*
 * Carries source reports from the core's threads to the feed's own, holding one observation at a
 * time under the id kept in observed.
 */
#include "LodestarMetadataFeed.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/VideoRoom.h>

LodestarMetadataFeed::~LodestarMetadataFeed()
{
    Stop();
}

void LodestarMetadataFeed::Start(const std::string &captureId)
{
    Stop();
    if (captureId.empty())
        return;
    observed = captureId;
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->StartLodestarSourceMetadataObserver(
        captureId, [this](const Corvanta::LodestarMetadata &report) {
            // The report is copied into the task, so it outlives the core's callback.
            RunOnThreadOf(this, [this, report] { Deliver(report); }, HandOffTiming::Later);
        });
}

void LodestarMetadataFeed::Stop()
{
    // An empty id means nothing is observed, so repeated calls are harmless.
    if (observed.empty())
        return;
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->StopLodestarSourceMetadataObserver(observed);
    observed.clear();
}

void LodestarMetadataFeed::Deliver(const Corvanta::LodestarMetadata &report)
{
    const bool newContent = !metadata || metadata->contentId != report.contentId;
    // Stored before either signal, so handlers read the new report.
    metadata = report;
    if (newContent)
        emit ContentIDChanged();
    emit MetadataChanged();
}
