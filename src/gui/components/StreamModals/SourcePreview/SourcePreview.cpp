/*
 * Shows the picture of a capture source together with its detected format and the colour codes it
 * is tagged with. Pictures enter through HandleVideoFrame and are handed to this object's thread,
 * where they switch the video item on or off. Format values enter through setters that signal
 * changes, and names and option lists are formed from them on reading. A new detection also
 * updates the tagged codes that were not chosen separately, and ages the option entries given out
 * earlier. Initialize has to find the video item before pictures can show.
 */
#include "SourcePreview.h"

#include "SourcePreviewTexts.h"
#include "components/StreamInfoPanel/ColorDescriptionNames.h"
#include "utils/StreamEnumerationNames.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "utils/CallbackLink.h"
#include "utils/DetectableOptionItem.h"
#include "utils/StreamSettingsOptions.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Logger.h>
#include <Corvanta/VideoColorCharacteristics.h>
#include <Corvanta/VideoFrameBuffer.h>

#include <cmath>

namespace {

constexpr const char *SourcePreviewCategory = "SourcePreview";

// Accepts 0 to 2 and 4 to 14; 3 and anything above 14 are refused, so the cast to the enum that
// follows in the setter gets a listed code.
bool SourcePreviewIsMatrixCode(int code)
{
    return code == 0 || code == 1 || code == 2 || (code >= 4 && code <= 14);
}

} // namespace

SourcePreview::SourcePreview(QQuickItem *parent)
    : QQuickItem(parent), pixelFormatName(SourcePreviewTexts::Placeholder()),
      detectedColor(std::make_unique<Corvanta::VideoColorCharacteristics>()),
      taggedColor(std::make_unique<Corvanta::VideoColorCharacteristics>()),
      link(std::make_shared<CallbackLink<SourcePreview>>(this))
{
}

SourcePreview::~SourcePreview()
{
    // Cleared first, while the members still exist: the link is shared, so a copy of it can
    // outlive this item.
    link->Clear();
    // The getters give out plain pointers and record them here. An entry moves from the current
    // list to the retired one and is never in both, so nothing is deleted twice.
    qDeleteAll(currentOptionItems);
    qDeleteAll(retiredOptionItems);
}

void SourcePreview::Initialize(std::shared_ptr<VulkanWindow> window)
{
    // Without a window nothing happens at all; the audio meter is not armed either.
    if (!window)
        return;
    // Found by object name at any depth. If the document renames the item, capturer stays null and
    // no video shows, but the audio meter is still armed below.
    capturer = findChild<VideoFrameController *>(QStringLiteral("capturerController"), Qt::FindChildrenRecursively);
    if (capturer) {
        // The view puts the preview above the room's video; its surface keeps the order the view gave it.
        capturer->AttachToWindow(window.get(), true);
        // Off until HandleVideoFrame brings a picture with a size.
        SetIsVideoEnabled(false);
    }
    audioMeter.Arm();
}

// Capture id and device id.

std::string SourcePreview::GetCaptureId() const
{
    // Returns a copy, because a reference would be read after the lock is released.
    std::lock_guard lock(captureIdMutex);
    return captureId;
}

void SourcePreview::SetCaptureId(std::string id)
{
    std::lock_guard lock(captureIdMutex);
    captureId = std::move(id);
}

void SourcePreview::SetDeviceId(int id)
{
    deviceId = id;
}

// Video.

bool SourcePreview::IsVideoEnabled() const
{
    return capturer && capturer->IsVideoEnabled();
}

void SourcePreview::SetIsVideoEnabled(bool enabled)
{
    // The state is kept in the video item alone, so without one the call neither changes nor
    // signals anything.
    if (!capturer || capturer->IsVideoEnabled() == enabled)
        return;
    capturer->SetVideoEnabled(enabled);
    emit VideoEnabledChanged();
}

void SourcePreview::HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    // Only the newest picture waits for the GUI thread: a busy GUI thread skips pictures instead of
    // queueing them.
    {
        // If pictures 1, 2 and 3 arrive while the GUI thread is busy, picture 1 starts the
        // hand-off, 2 and 3 only replace the waiting picture, and the single run shows 3.
        std::lock_guard lock(pendingFrameMutex);
        pendingFrame = frame;
        if (frameHandOffWaiting)
            return;
        frameHandOffWaiting = true;
    }
    // Outside the lock on purpose: the function below takes the same mutex, which would deadlock
    // if it were run at once.
    RunOnThreadOf(this, [this] {
        std::shared_ptr<Corvanta::VideoFrameBuffer> shown;
        {
            // Taking the picture and clearing the flag belong under one lock. Otherwise a picture
            // arriving between the two would see a hand-off still waiting, start none, and stay
            // unseen until the next one.
            std::lock_guard lock(pendingFrameMutex);
            shown = std::move(pendingFrame);
            frameHandOffWaiting = false;
        }
        // A null picture or one with a zero side switches the video off, and is still passed on in
        // place of the last one.
        const bool usable = shown && shown->GetWidth() != 0 && shown->GetHeight() != 0;
        SetIsVideoEnabled(usable);
        if (capturer)
            capturer->SetFrame(shown);
    });
}

// Detected format.

void SourcePreview::SetResolution(int newWidth, int newHeight)
{
    if (newWidth == width && newHeight == height)
        return;
    // Both sides are stored before the signals, so a reader never combines a new width with an old
    // height.
    width = newWidth;
    height = newHeight;
    emit ResolutionChanged();
    emit HasVideoChanged();
}

void SourcePreview::SetFrameRate(double rate)
{
    if (rate == frameRate)
        return;
    frameRate = rate;
    emit FrameRateChanged();
}

void SourcePreview::SetDisplayMode(int mode)
{
    if (mode == displayMode)
        return;
    displayMode = mode;
    emit DisplayModeChanged();
}

void SourcePreview::SetPixelFormatName(const QString &name)
{
    if (name == pixelFormatName)
        return;
    pixelFormatName = name;
    emit PixelFormatChanged();
}

void SourcePreview::SetDetectedColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour)
{
    // A repeated detection stops here, which leaves the tagged codes alone and keeps the option
    // entries from ageing.
    if (colour == *detectedColor)
        return;
    using Corvanta::ColorSpacePrimaries;
    using Corvanta::LumaChromaMatrix;
    using Corvanta::TransferCharacteristic;
    using Corvanta::VideoRange;
    // A tagged code that still equals the old detection (or was never given) was nobody's choice.
    Corvanta::VideoColorCharacteristics tagged = *taggedColor;
    // Each code is decided on its own. If the old detection was 1 and the tag is 1, a new
    // detection of 9 moves the tag to 9; a tag of 6 stays 6. A choice equal to the old detection
    // cannot be told from no choice, so it follows too.
    if (tagged.primaries == ColorSpacePrimaries::Unspecified || tagged.primaries == detectedColor->primaries)
        tagged.primaries = colour.primaries;
    if (tagged.transfer == TransferCharacteristic::Unspecified || tagged.transfer == detectedColor->transfer)
        tagged.transfer = colour.transfer;
    if (tagged.matrix == LumaChromaMatrix::Unspecified || tagged.matrix == detectedColor->matrix)
        tagged.matrix = colour.matrix;
    if (tagged.range == VideoRange::Unspecified || tagged.range == detectedColor->range)
        tagged.range = colour.range;
    *detectedColor = colour;
    // Before the signal, because its handlers read new lists; retiring afterwards would age those
    // fresh entries by one detection too early.
    RetireOptionItems();
    // Handlers of this signal still read the old tagged codes. The second signal follows once the
    // new ones are stored, and is sent even if none of them changed.
    emit DetectedColorCharacteristicsChanged();
    *taggedColor = tagged;
    emit TaggedColorCharacteristicsChanged();
}

Corvanta::VideoColorCharacteristics SourcePreview::GetTaggedColorCharacteristics() const
{
    return *taggedColor;
}

int SourcePreview::GetTaggedLumaChromaMatrixValue() const
{
    return static_cast<int>(taggedColor->matrix);
}

int SourcePreview::GetTaggedVideoRangeValue() const
{
    return static_cast<int>(taggedColor->range);
}

void SourcePreview::SetTaggedColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour)
{
    // Both value setters end here, so one tagged change gives one signal whichever way it came.
    if (colour == *taggedColor)
        return;
    *taggedColor = colour;
    emit TaggedColorCharacteristicsChanged();
}

void SourcePreview::SetTaggedLumaChromaMatrixValue(int value)
{
    const auto code = static_cast<uint8_t>(value);
    // A refused code leaves the tag as it was and sends no signal; the log gets the value as
    // passed in.
    if (!SourcePreviewIsMatrixCode(code)) {
        LOG(Corvanta::Logger::Error, SourcePreviewCategory, "Tried to set luma-chroma matrix to invalid value: %i",
            value);
        return;
    }
    if (code == static_cast<uint8_t>(taggedColor->matrix))
        return;
    // Works on a copy so that the other three codes are carried over unchanged.
    auto colour = *taggedColor;
    colour.matrix = static_cast<Corvanta::LumaChromaMatrix>(code);
    SetTaggedColorCharacteristics(colour);
}

void SourcePreview::SetTaggedVideoRangeValue(int value)
{
    const auto code = static_cast<uint8_t>(value);
    // Codes 0, 1 and 2 pass; the check has to stay in step with the enum, since the cast below
    // accepts any number.
    if (code > 2) {
        LOG(Corvanta::Logger::Error, SourcePreviewCategory, "Tried to set video range to invalid value: %i", value);
        return;
    }
    if (code == static_cast<uint8_t>(taggedColor->range))
        return;
    auto colour = *taggedColor;
    colour.range = static_cast<Corvanta::VideoRange>(code);
    SetTaggedColorCharacteristics(colour);
}

void SourcePreview::SetAudioChannelLayout(int channelCount)
{
    if (channelCount == audioChannelCount)
        return;
    audioChannelCount = channelCount;
    emit AudioChannelLayoutChanged();
}

void SourcePreview::SetAudioSampleRate(int rate)
{
    if (rate == audioSampleRate)
        return;
    audioSampleRate = rate;
    emit AudioSampleRateChanged();
}

void SourcePreview::SetAudioLevel(float level)
{
    // NaN is unequal even to itself, so it is stored and signalled on each call, while a repeated
    // ordinary level is ignored.
    if (level == audioLevel && !std::isnan(level))
        return;
    audioLevel = level;
    emit AudioLevelChanged();
}

// Texts and option lists, formed at each read.

QString SourcePreview::GetResolutionName() const
{
    return SourcePreviewTexts::ResolutionName(width, height);
}

QString SourcePreview::GetFrameRateName() const
{
    return SourcePreviewTexts::FrameRateName(frameRate);
}

QString SourcePreview::GetDisplayModeName() const
{
    return QString::fromStdString(DeckLinkDisplayModeToShortString(displayMode));
}

QString SourcePreview::GetDetectedColorSpacePrimariesName() const
{
    return QString::fromStdString(ColorSpacePrimariesToString(detectedColor->primaries));
}

QString SourcePreview::GetDetectedTransferCharacteristicName() const
{
    return QString::fromStdString(TransferCharacteristicsToString(detectedColor->transfer));
}

QString SourcePreview::GetDetectedLumaChromaMatrixName() const
{
    return QString::fromStdString(LumaChromaMatrixToString(detectedColor->matrix));
}

QString SourcePreview::GetDetectedVideoRangeName() const
{
    return QString::fromStdString(VideoRangeToString(static_cast<uint8_t>(detectedColor->range)));
}

// Each read creates new entries and records them for later deletion, so reading twice before a
// detection keeps two sets. The detected code goes into the entries, which makes a list outdated
// once the detection changes.
QList<DetectableOptionItem *> SourcePreview::GetLumaChromaMatrixList()
{
    auto items =
        StreamSettingsOptions::GetDetectableLumaChromaMatrixOptions(static_cast<uint8_t>(detectedColor->matrix));
    currentOptionItems += items;
    return items;
}

QList<DetectableOptionItem *> SourcePreview::GetVideoRangeList()
{
    auto items = StreamSettingsOptions::GetDetectableVideoRangeOptions(static_cast<uint8_t>(detectedColor->range));
    currentOptionItems += items;
    return items;
}

// Entries read before the previous detection have been replaced in every view by now; those read since
// may still be shown until the readers take the lists of this detection.
void SourcePreview::RetireOptionItems()
{
    // deleteLater and not delete, since a view may be in the middle of using an entry; deletion
    // waits for the event loop.
    for (auto *item : std::as_const(retiredOptionItems))
        item->deleteLater();
    // Entries read after detection 1 are moved here by detection 2 and deleted by detection 3. The
    // exchange leaves the current list empty for the next reads.
    retiredOptionItems = std::exchange(currentOptionItems, {});
}

QString SourcePreview::GetAudioChannelLayoutName() const
{
    // Named from the channel count alone, so two layouts with the same number of channels read the
    // same.
    return SourcePreviewTexts::AudioChannelLayoutName(audioChannelCount);
}

QString SourcePreview::GetAudioSampleRateName() const
{
    return SourcePreviewTexts::AudioSampleRateName(audioSampleRate);
}
