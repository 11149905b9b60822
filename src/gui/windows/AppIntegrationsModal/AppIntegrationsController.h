#pragma once

#include "components/StreamModals/DeckLink/DeckLinkSettingsController.h"

#include <Corvanta/StreamType.h>

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LiveRoom;
namespace Corvanta {
class OutgoingStreamManager;
class VideoRoom;
} // namespace Corvanta

// The root of the app-integrations window's view: for one integrated application in one live room it
// publishes the application's window as a screen share, alone, with a capture-card stream, or followed
// by the room's NDI dialog, and tracks whether those streams run. The streams are the room's: they go
// on when the window closes.
class AppIntegrationsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // A stream type's number (the Stream.StreamType values of the views).
    Q_PROPERTY(int selectedStreamType READ GetSelectedStreamType WRITE SetSelectedStreamType NOTIFY SelectedStreamTypeChanged)
    Q_PROPERTY(bool isCapturingScreenShare READ IsCapturingScreenShare NOTIFY IsCapturingScreenShareChanged)
    Q_PROPERTY(bool isCapturingDeckLink READ IsCapturingDeckLink NOTIFY IsCapturingDeckLinkChanged)
    Q_PROPERTY(bool isCapturingNDI READ IsCapturingNDI NOTIFY IsCapturingNDIChanged)
    Q_PROPERTY(QString roomName READ GetRoomName NOTIFY RoomNameChanged)
    Q_PROPERTY(bool isDeckLinkAvailable READ IsDeckLinkAvailable NOTIFY IsDeckLinkAvailableChanged)
    Q_PROPERTY(int integrationType READ GetIntegrationType NOTIFY IntegrationTypeChanged)
public:
    static constexpr int PollIntervalMs = 30;
    // The help article's path on the support site.
    static constexpr auto ArticlePath = "/hc/en-us/articles/6814442102419";

    explicit AppIntegrationsController(QQuickItem *parent = nullptr);
    ~AppIntegrationsController() override;

    // Called once by the window after its view exists: the room, the room engine that publishes into it
    // (none: nothing is published, previewed or stopped), the application's window (as the monitor
    // reports it) and the application's AppIntegrationType.
    void Init(std::weak_ptr<LiveRoom> room, std::shared_ptr<Corvanta::VideoRoom> engine, int appWindowHandle,
              int integrationType);

    void SetMinimizeRequested(bool value) { minimizeRequested = value; }
    bool IsMinimizeRequested() const { return minimizeRequested; }

    int GetSelectedStreamType() const { return static_cast<int>(selectedStreamType); }
    void SetSelectedStreamType(int type);
    bool IsCapturingScreenShare() const { return capturingScreenShare; }
    bool IsCapturingDeckLink() const;
    bool IsCapturingNDI() const { return capturingNDI; }
    QString GetRoomName() const;
    bool IsDeckLinkAvailable() const;
    int GetIntegrationType() const { return integrationType; }
    int GetAppWindowHandle() const { return appWindowHandle; }
    DeckLinkSettingsController *GetDeckLinkSettings() const { return deckLinkSettings; }

    // Reads the room's capture states, as the controller's timer does every PollIntervalMs.
    void PollCaptureStates();

    Q_INVOKABLE void openArticlePage();
    Q_INVOKABLE void startStream();
    Q_INVOKABLE void minimizeWindow();
    Q_INVOKABLE void stopStream();

public slots:
    void OnDeckLinkDeviceListChanged();
    void OnDeviceIdSelectedChanged();
    void OnIntegrationVideoViewStarted();

signals:
    void SelectedStreamTypeChanged();
    void IsCapturingScreenShareChanged();
    void IsCapturingDeckLinkChanged();
    void IsCapturingNDIChanged();
    void MinimizeWindow();
    void RoomNameChanged();
    void IsDeckLinkAvailableChanged();
    void IntegrationTypeChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // The engine's outgoing streams, which capture the card's preview; null without an engine.
    std::shared_ptr<Corvanta::OutgoingStreamManager> IntegrationStreams() const;
    void ConnectDeckLinkInputStatus();
    void StartAppScreenshare();
    void StartDeckLinkStream();

    std::weak_ptr<LiveRoom> room;
    std::shared_ptr<Corvanta::VideoRoom> engine;
    QPointer<DeckLinkSettingsController> deckLinkSettings;
    Corvanta::StreamType selectedStreamType = Corvanta::StreamType::Screenshare;
    int integrationType = 0;
    int appWindowHandle = 0;
    int timerId = 0;
    int connectedDeviceId = -1;
    bool capturingScreenShare = false;
    bool capturingNDI = false;
    bool minimizeRequested = false;
};
