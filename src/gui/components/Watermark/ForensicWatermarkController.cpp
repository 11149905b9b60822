/*
 * Passes the watermark's state on to the views as signals and its failure on to the stream as a
 * video block. Watermark and stream may be set in either order, since whichever comes second
 * applies the failure state to the stream. The getters read the watermark directly and keep no
 * copy.
 */
#include "ForensicWatermarkController.h"

#include "room/ForensicWatermark.h"
#include "room/StreamItem.h"
#include "services/DeepLink.h"

ForensicWatermarkController::ForensicWatermarkController(QQuickItem *parent) : QQuickItem(parent) {}

ForensicWatermarkController::~ForensicWatermarkController() = default;

void ForensicWatermarkController::SetForensicWatermark(const std::shared_ptr<Corvanta::ForensicWatermark> &value)
{
    // The room's watermark is shared and may outlive this link, so its signals must be cut before
    // the pointer is replaced.
    if (watermark)
        disconnect(watermark.get(), nullptr, this, nullptr);
    watermark = value;
    if (!watermark)
        return;
    connect(watermark.get(), &Corvanta::ForensicWatermark::EnabledChanged, this,
            &ForensicWatermarkController::WatermarkActiveChanged);
    connect(watermark.get(), &Corvanta::ForensicWatermark::FailedChanged, this,
            &ForensicWatermarkController::UpdateVideoBlocked);
    connect(watermark.get(), &Corvanta::ForensicWatermark::DataChanged, this,
            &ForensicWatermarkController::WatermarkDataChanged);
    // The signals tell only of later changes, so the present state is applied once by hand.
    UpdateVideoBlocked(watermark->IsFailed());
    emit WatermarkActiveChanged();
    emit WatermarkDataChanged();
}

void ForensicWatermarkController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    stream = value;
    if (!watermark)
        return;
    // A new stream knows nothing of a failure that happened before it was set.
    UpdateVideoBlocked(watermark->IsFailed());
    emit WatermarkActiveChanged();
    emit WatermarkDataChanged();
}

void ForensicWatermarkController::SetWatermarkEnabled(bool enabled)
{
    if (watermark)
        watermark->SetEnabled(enabled);
    emit WatermarkActiveChanged();
}

bool ForensicWatermarkController::IsWatermarkActive() const
{
    return watermark && stream && !stream->IsParticipant() && watermark->IsEnabled();
}

bool ForensicWatermarkController::IsWatermarkFailed() const
{
    return watermark && watermark->IsFailed();
}

QString ForensicWatermarkController::GetWatermarkData() const
{
    return watermark ? watermark->GetData() : QString();
}

QUrl ForensicWatermarkController::GetSupportRequestUrl()
{
    return QUrl(QStringLiteral("https://") + GetHelpCenterHost() + QStringLiteral("/hc/en-us/requests/new"),
                QUrl::TolerantMode);
}

void ForensicWatermarkController::UpdateVideoBlocked(bool failed)
{
    // Called with false it lifts the block again. Without a stream only the views are told, and
    // SetStream blocks the video later.
    if (watermark && stream)
        stream->SetVideoBlocked(failed);
    emit WatermarkFailedChanged();
}
