#pragma once

#include <QObject>

#include <memory>

class AppIntegrationsProcessMonitorListener;
class LiveRoom;

// The tool bar's view of the integrated editing applications (type 0 DaVinci Resolve, 1 Autodesk Flame):
// a listener of the process monitor, whose reports the tool bar reads when it polls, and the room's
// window of an application, opened when the application is detected and closed when it goes.
class ToolBarIntegrations : public QObject {
    Q_OBJECT
public:
    // The tool bar hands in its room member, which this follows.
    explicit ToolBarIntegrations(const std::weak_ptr<LiveRoom> &room);
    ~ToolBarIntegrations() override;

    const std::shared_ptr<AppIntegrationsProcessMonitorListener> &GetListener() const { return listener; }
    bool IsDetected(int integrationType) const;
    // Reads the listener's last report; the room's windows follow through DetectionChanged.
    void Poll();
    // Opens the room's window of a detected application, closes it for one that is not; any other
    // type counts as not detected.
    void ShowDetection(int integrationType) const;

signals:
    void DetectionChanged(int integrationType);

private:
    const std::weak_ptr<LiveRoom> &room;
    std::shared_ptr<AppIntegrationsProcessMonitorListener> listener;
    bool detected[2] = {false, false};
};
