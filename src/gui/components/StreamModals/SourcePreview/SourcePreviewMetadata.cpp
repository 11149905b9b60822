/*
 * Carries a capture's format reports from the core's threads to the preview item. A start method
 * keeps the stream manager, notes the preview's current capture id and registers a callback; each
 * report then goes through the link, is stored in the record under the mutex, and is handed to the
 * preview's thread, where it updates the preview. The capture id ties the steps together: it has
 * to be set before an observer starts and stay the same until StopObserver has run.
 */
#include "SourcePreviewMetadata.h"

#include "SourcePreview.h"
#include "SourcePreviewTexts.h"
#include "utils/CallbackLink.h"
#include "utils/StreamEnumerationNames.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamMetadata.h>
#include <Corvanta/StreamTypeText.h>

SourcePreviewMetadata::SourcePreviewMetadata(SourcePreview &preview, std::shared_ptr<CallbackLink<SourcePreview>> link)
    : preview(preview), link(std::move(link)), record(std::make_unique<Record>())
{
}

// Defined here rather than in the header because deleting the record needs the metadata types
// complete, and the header only declares them.
SourcePreviewMetadata::~SourcePreviewMetadata() = default;

// The callbacks run on core threads. A callback that gets through the link runs while the preview,
// and so this member of it, is there.

void SourcePreviewMetadata::StartDeckLinkObserver(std::shared_ptr<Corvanta::OutgoingStreamManager> streams)
{
    if (!streams)
        return;
    observed = std::move(streams);
    // The id is copied at the start, since the preview may already be on another capture by the
    // time a report arrives.
    const std::string capture = preview.GetCaptureId();
    observed->StartDeckLinkMetadataObserver(
        capture, [this, link = link, capture](Corvanta::DeckLinkMetadata delivered) {
            link->With([this, &delivered, &capture](SourcePreview &shown) {
                Set(delivered);
                const bool noVideo = delivered.width == 0 || delivered.height == 0 || delivered.frameRate == 0.0
                                     || delivered.displayMode == -1;
                // One missing value is enough: 1920 by 1080 with a frame rate of 0.0 only switches
                // the video off and leaves the shown resolution and rate as they were.
                if (noVideo) {
                    ApplyForCapture(capture, [&shown] { shown.SetIsVideoEnabled(false); });
                    return;
                }
                // The work owns a copy of the report, because it may run after this callback has
                // returned and its argument is gone.
                ApplyForCapture(capture, [this, delivered] { ApplyDeckLink(delivered); });
            });
        });
}

void SourcePreviewMetadata::StartNDIObserver(std::shared_ptr<Corvanta::OutgoingStreamManager> streams)
{
    if (!streams)
        return;
    observed = std::move(streams);
    const std::string capture = preview.GetCaptureId();
    observed->StartNDIMetadataObserver(
        capture, [this, link = link, capture](Corvanta::NDIMetadata delivered) {
            link->With([this, &delivered, &capture](SourcePreview &) {
                Set(delivered);
                ApplyForCapture(capture, [this, delivered] { ApplyNDI(delivered); });
            });
        });
}

void SourcePreviewMetadata::StartLodestarObserver(std::shared_ptr<Corvanta::OutgoingStreamManager> streams)
{
    if (!streams)
        return;
    observed = std::move(streams);
    const std::string capture = preview.GetCaptureId();
    observed->StartLodestarSourceMetadataObserver(
        capture, [this, link = link, capture](Corvanta::LodestarMetadata delivered) {
            link->With([this, &delivered, &capture](SourcePreview &shown) {
                // Read before Set overwrites it. If the held record is of another kind this is
                // nullopt, and no change of content id is announced.
                const auto previous = GetLodestar();
                if (previous && previous->contentId != delivered.contentId)
                    ApplyForCapture(capture, [&shown] { emit shown.ContentIDChanged(); });
                Set(delivered);
                ApplyForCapture(capture, [this, delivered] { ApplyLodestar(delivered); });
            });
        });
}

void SourcePreviewMetadata::StopObserver()
{
    // The observer is stopped by the preview's present capture id, so this has to run before
    // SetCaptureId changes it.
    if (observed)
        observed->StopStreamMetadataObserver(preview.GetCaptureId());
    observed.reset();
}

void SourcePreviewMetadata::ApplyForCapture(const std::string &capture, std::function<void()> work)
{
    // The comparison runs on the preview's thread when the work's turn comes, not when the report
    // arrives. If capture A reports and the preview is given capture B before that turn, the ids
    // differ and the work is dropped.
    RunOnThreadOf(&preview, [this, capture, work = std::move(work)] {
        if (preview.GetCaptureId() == capture)
            work();
    });
}

void SourcePreviewMetadata::ApplyDeckLink(const Corvanta::DeckLinkMetadata &delivered)
{
    preview.SetResolution(delivered.width, delivered.height);
    preview.SetFrameRate(delivered.frameRate);
    preview.SetDisplayMode(delivered.displayMode);
    preview.SetPixelFormatName(QString::fromStdString(Corvanta::StreamPixelFormatToString(delivered.pixelFormat)));
    preview.SetDetectedColorCharacteristics(delivered.colorCharacteristics);
    // Sent after the setters, so a listener finds the whole report in the preview.
    emit preview.MetadataChanged();
}

void SourcePreviewMetadata::ApplyNDI(const Corvanta::NDIMetadata &delivered)
{
    preview.SetResolution(delivered.width, delivered.height);
    preview.SetFrameRate(delivered.frameRate);
    preview.SetPixelFormatName(SourcePreviewTexts::NDIPixelFormatName(delivered.pixelFormat));
    preview.SetDetectedColorCharacteristics(delivered.colorCharacteristics);
    emit preview.MetadataChanged();
}

void SourcePreviewMetadata::ApplyLodestar(const Corvanta::LodestarMetadata &delivered)
{
    preview.SetResolution(delivered.width, delivered.height);
    preview.SetFrameRate(delivered.frameRate);
    preview.SetPixelFormatName(SourcePreviewTexts::LodestarPixelFormatName(static_cast<int>(delivered.pixelFormat)));
    preview.SetDetectedColorCharacteristics(delivered.colorCharacteristics);
    preview.SetAudioChannelLayout(static_cast<int>(delivered.audioChannelLayout));
    preview.SetAudioSampleRate(delivered.audioSampleRate);
    emit preview.MetadataChanged();
}

std::optional<Corvanta::LodestarMetadata> SourcePreviewMetadata::GetLodestar() const
{
    std::lock_guard lock(mutex);
    // The record starts out as a default LodestarMetadata, the variant's first alternative, so
    // this returns a value even before a report has arrived; it is nullopt while an NDI or
    // DeckLink record is held.
    if (const auto *held = std::get_if<Corvanta::LodestarMetadata>(record.get()))
        return *held;
    return std::nullopt;
}

std::optional<Corvanta::NDIMetadata> SourcePreviewMetadata::GetNDI() const
{
    std::lock_guard lock(mutex);
    if (const auto *held = std::get_if<Corvanta::NDIMetadata>(record.get()))
        return *held;
    return std::nullopt;
}

void SourcePreviewMetadata::Set(const Record &delivered)
{
    std::lock_guard lock(mutex);
    // Records of different kinds compare unequal, so a report of a new kind replaces the old one;
    // an equal report leaves the record untouched.
    if (!(*record == delivered))
        *record = delivered;
}
