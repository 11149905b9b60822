/*
 * Polls one stream tile for its video, display and render pass rates while the application is in
 * debug mode. Choosing a tile or changing the mode leads to ApplyDebugMode, which shows or hides
 * the item and starts or stops the timer with it, so a hidden overlay costs no polling.
 */
#include "StreamDebugOverlayController.h"

#include "components/Stream/StreamController.h"
#include "room/ViewContext.h"
#include "services/AppServices.h"

#include <chrono>
#include <locale>
#include <sstream>

namespace {

// Null without a tile, a context or an application, which ApplyDebugMode takes as debug mode off.
AppServices *AppOf(const StreamController *tile)
{
    const auto context = tile ? tile->GetViewContext().lock() : nullptr;
    return context ? context->GetAppServices() : nullptr;
}

} // namespace

StreamDebugOverlayController::StreamDebugOverlayController(QQuickItem *parent) : QQuickItem(parent)
{
    ApplyDebugMode();
}

StreamDebugOverlayController::~StreamDebugOverlayController() = default;

void StreamDebugOverlayController::SetStreamController(StreamController *controller)
{
    if (controller == streamController)
        return;
    streamController = controller;
    // Otherwise the previous tile's application would go on calling this overlay.
    disconnect(debugModeChanges);
    if (auto *app = AppOf(controller))
        debugModeChanges = app->OnDebugModeChanged(this, [this] { ApplyDebugMode(); });
    // The subscription tells only of later changes, so the mode in force now is applied here.
    ApplyDebugMode();
    emit StreamControllerChanged();
}

void StreamDebugOverlayController::ApplyDebugMode()
{
    const auto *app = AppOf(streamController);
    const bool debugMode = app && app->IsDebugMode();
    setVisible(debugMode);
    SetActive(debugMode);
}

void StreamDebugOverlayController::SetActive(bool value)
{
    // A second startTimer would overwrite the identifier of the first, which could then no longer
    // be stopped.
    if (value == active)
        return;
    active = value;
    if (active) {
        timerId = startTimer(PollIntervalMs, Qt::CoarseTimer);
    } else {
        killTimer(timerId);
        timerId = 0;
    }
    emit ActiveChanged();
}

// Every tick announces all three, so that a measurement that stopped being renewed turns "Unknown".
void StreamDebugOverlayController::timerEvent(QTimerEvent *)
{
    if (streamController) {
        videoMeasurement = streamController->GetVideoFrameRate();
        // Read once, so both rates come from the same set of figures.
        const VideoFrameRenderFigures drawn = streamController->GetRenderFigures();
        displayMeasurement = drawn.displayFrameRate;
        renderPassMeasurement = drawn.renderPassRate;
    } else {
        videoMeasurement = displayMeasurement = renderPassMeasurement = {};
    }
    emit VideoFrameRateChanged();
    emit DisplayFrameRateChanged();
    emit RenderPassRateChanged();
}

QString StreamDebugOverlayController::Format(const RateMeasurement &measurement, int64_t steadyNowNs)
{
    // Written as a negation so that NaN fails too. An age of exactly MaximumAgeNs still counts as
    // fresh.
    if (!(measurement.rate > 0) || steadyNowNs - measurement.timestamp > MaximumAgeNs)
        return QStringLiteral("Unknown");
    std::ostringstream text;
    // Keeps the decimal point whatever the global locale: 59.944 gives "59.94 fps".
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed);
    text.precision(2);
    text << measurement.rate << " fps";
    return QString::fromStdString(text.str());
}

// Ages are right only if measurements are stamped from this same clock, which setting the system
// time does not move.
int64_t StreamDebugOverlayController::SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
