#include "ForensicWatermark.h"

#include "services/AppToast.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>

#include <QDateTime>
#include <QTimerEvent>

#include <limits>

namespace Corvanta {
namespace {

constexpr auto ForensicWatermarkCategory = "ForensicWatermark";

} // namespace

ForensicWatermark::ForensicWatermark(const std::string &roomId) : roomId(roomId) {}

ForensicWatermark::~ForensicWatermark()
{
    StopUpdateTimer();
    currentWatermark.reset();
}

void ForensicWatermark::SetEnabled(bool value)
{
    if (value == enabled)
        return;
    enabled = value;
    failed = false;
    currentWatermark.reset();
    ForgetPendingRequests();
    StopUpdateTimer();
    emit EnabledChanged(enabled);
    emit FailedChanged(false);
    emit DataChanged();
    // Announced first: a request whose answer is already there applies it inside this call, and a
    // later "not failed" would undo a refusal that has just blocked the video.
    if (enabled)
        ScheduleUpdate();
}

void ForensicWatermark::SetRoomId(const std::string &id)
{
    if (id == roomId)
        return;
    roomId = id;
    currentWatermark.reset();
    ForgetPendingRequests();
    StopUpdateTimer();
    emit DataChanged();
    if (enabled)
        ScheduleUpdate();
}

QString ForensicWatermark::GetData() const
{
    return currentWatermark ? DataUrl(*currentWatermark) : QString();
}

QString ForensicWatermark::DataUrl(const Backend::WatermarkEntity &watermark)
{
    if (watermark.imageData.rfind("data:", 0) == 0)
        return QString::fromStdString(watermark.imageData);
    // The service sends the image's bytes as base64 text already: nothing is encoded here.
    return QStringLiteral("data:") + QString::fromStdString(watermark.mediaType) + QStringLiteral(";base64,")
           + QString::fromStdString(watermark.imageData);
}

// The whole moment counts, date included: an expiry just after midnight is hours away, not past.
qint64 ForensicWatermark::RefreshDelayMs(const QDateTime &now, const QDateTime &expiresAt)
{
    if (!expiresAt.isValid())
        return 0;
    return now.msecsTo(expiresAt);
}

void ForensicWatermark::ScheduleUpdate()
{
    if (!currentWatermark) {
        UpdateWatermarks();
        return;
    }
    StopUpdateTimer();
    const qint64 delay = RefreshDelayMs(QDateTime::currentDateTimeUtc(), currentWatermark->expiresAt);
    // An image that is already due stays in use: fetching again at once could ask the service in a loop.
    if (delay <= 0)
        return;
    const auto interval = static_cast<int>(std::min<qint64>(delay, std::numeric_limits<int>::max()));
    timerId = startTimer(interval, Qt::CoarseTimer);
}

void ForensicWatermark::StopUpdateTimer()
{
    if (timerId >= 0) {
        killTimer(timerId);
        timerId = -1;
    }
}

void ForensicWatermark::timerEvent(QTimerEvent *event)
{
    QObject::timerEvent(event);
    if (event->timerId() == timerId)
        UpdateWatermarks();
}

// The core completes the future on its own thread; both handlers name this object as their context so
// that they run on the GUI thread, where the flags, the cache and the timer live.
void ForensicWatermark::UpdateWatermarks()
{
    StopUpdateTimer();
    const unsigned generation = ++requestGeneration;
    ThenOnThreadOf(this, Backend::BackendAPIService::Instance()->GetWatermarks(roomId),
                   [this, generation](const std::vector<Backend::WatermarkEntity> &watermarks) {
                       if (generation == requestGeneration)
                           ApplyWatermarks(watermarks);
                   })
        .onFailed(this, [this, generation](const Backend::Exception &exception) {
            LOG(Logger::Error, ForensicWatermarkCategory, "%s", exception.GetDescription().c_str());
            if (generation == requestGeneration)
                ApplyRefusal();
        });
}

void ForensicWatermark::ApplyWatermarks(const std::vector<Backend::WatermarkEntity> &watermarks)
{
    if (watermarks.empty()) {
        currentWatermark.reset();
    } else {
        currentWatermark = watermarks.front();
        ScheduleUpdate();
    }
    if (failed) {
        failed = false;
        emit FailedChanged(false);
    }
    emit DataChanged();
}

void ForensicWatermark::ApplyRefusal()
{
    ShowAppToast(Toast::Type::Error, {}, "Forensic watermarking failed");
    if (!failed) {
        failed = true;
        emit FailedChanged(true);
    }
    if (currentWatermark) {
        currentWatermark.reset();
        emit DataChanged();
    }
}

} // namespace Corvanta
