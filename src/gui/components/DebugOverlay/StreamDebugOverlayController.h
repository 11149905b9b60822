#pragma once

#include "Corvanta/RateMeter.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class StreamController;

// Three rates over a stream's video while the application is in debug mode: how fast the stream's
// frames arrive, how often the window renders the tile and how often a new frame is shown. The debug
// mode is the application's, read through the view context of the tile it is set on.
Q_MOC_INCLUDE("components/Stream/StreamController.h")

class StreamDebugOverlayController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StreamController *streamController READ GetStreamController WRITE SetStreamController
                   NOTIFY StreamControllerChanged)
    Q_PROPERTY(bool active READ IsActive NOTIFY ActiveChanged)
    Q_PROPERTY(QString videoFrameRate READ GetVideoFrameRate NOTIFY VideoFrameRateChanged)
    Q_PROPERTY(QString displayFrameRate READ GetDisplayFrameRate NOTIFY DisplayFrameRateChanged)
    Q_PROPERTY(QString renderPassRate READ GetRenderPassRate NOTIFY RenderPassRateChanged)

public:
    static constexpr int PollIntervalMs = 1000;
    static constexpr int64_t MaximumAgeNs = 2'000'000'000;

    explicit StreamDebugOverlayController(QQuickItem *parent = nullptr);
    ~StreamDebugOverlayController() override;

    StreamController *GetStreamController() const { return streamController; }
    void SetStreamController(StreamController *controller);
    bool IsActive() const { return active; }
    QString GetVideoFrameRate() const { return Format(videoMeasurement, SteadyNow()); }
    QString GetDisplayFrameRate() const { return Format(displayMeasurement, SteadyNow()); }
    QString GetRenderPassRate() const { return Format(renderPassMeasurement, SteadyNow()); }

    // "29.97 fps"; "Unknown" without a rate or when the measurement is more than two seconds old.
    static QString Format(const RateMeasurement &measurement, int64_t steadyNowNs);
    static int64_t SteadyNow();

signals:
    void StreamControllerChanged();
    void ActiveChanged();
    void VideoFrameRateChanged();
    void DisplayFrameRateChanged();
    void RenderPassRateChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class TestStreamDebugOverlay;
    // Shows and polls while the application is in debug mode; hides and stops otherwise.
    void ApplyDebugMode();
    void SetActive(bool value);

    QPointer<StreamController> streamController;
    QMetaObject::Connection debugModeChanges;
    bool active = false;
    int timerId = 0;
    RateMeasurement videoMeasurement;
    RateMeasurement displayMeasurement;
    RateMeasurement renderPassMeasurement;
};
