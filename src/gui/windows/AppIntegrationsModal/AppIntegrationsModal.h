#pragma once

#include "AppIntegrationsController.h"
#include "windows/ModalWindow/ModalVulkanWindowController.h"

#include <QPointer>
#include <QRect>

#include <memory>

class LiveRoom;
class QQuickWindow;
namespace Corvanta {
class VideoRoom;
}

// The small frameless window that sits on an integrated editing application's window and publishes
// that application's work into the room. It follows the application: in front of it while the
// application is the foreground window, minimised while the user is elsewhere, and at a fixed offset
// from the application window's corner until the user drags it away.
class AppIntegrationsModal : public ModalVulkanWindowController {
    Q_OBJECT
public:
    static constexpr int FollowIntervalMs = 33;
    // Where the window sits relative to the application window's top-left corner.
    static constexpr QPoint Offset{50, 110};
    static constexpr auto ViewUrl = "qrc:/corvanta/gui/windows/AppIntegrationsModal/AppIntegrationsModal.qml";

    // What one follow step does with the window's visibility.
    struct VisibilityStep {
        bool showNormal = false;
        bool showMinimized = false;
        bool clearMinimizeRequested = false;
    };
    // foreground: the application is in front; windowed / minimised: the window's own state; active:
    // the window has the input focus; popupVisible: its menu is open.
    static VisibilityStep DecideVisibility(bool foreground, bool windowed, bool minimised, bool active,
                                           bool popupVisible, bool minimizeRequested);
    // The window's place beside the application window.
    static QPoint PlaceBeside(const QRect &appWindow) { return appWindow.topLeft() + Offset; }

    // The window's controller publishes the application's work into `engine`.
    AppIntegrationsModal(int appWindowHandle, std::weak_ptr<LiveRoom> room, std::shared_ptr<Corvanta::VideoRoom> engine,
                         int integrationType);
    ~AppIntegrationsModal() override;

    // A window for the application's window in the room, for the application (an AppIntegrationType).
    // It has no parent and deletes itself once closed.
    static AppIntegrationsModal *Open(int appWindowHandle, std::weak_ptr<LiveRoom> room,
                                      std::shared_ptr<Corvanta::VideoRoom> engine, int integrationType);

    int GetIntegrationType() const { return integrationType; }
    int GetAppWindowHandle() const { return appWindowHandle; }
    AppIntegrationsController *GetController() const { return controller; }
    bool IsDetached() const { return detached; }
    // One step of following the application window, as the window's timer runs it.
    void FollowApplication();

protected:
    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void InvalidateQml() override;

protected slots:
    void OnQmlReady() override;

private:
    void OnMinimizeWindow();

    std::weak_ptr<LiveRoom> room;
    // The engine the window's controller publishes the application's work into.
    const std::shared_ptr<Corvanta::VideoRoom> engine;
    QPointer<AppIntegrationsController> controller;
    QPointer<QQuickWindow> optionsPopup;
    int integrationType = 0;
    int appWindowHandle = 0;
    int followTimerId = -1;
    bool detached = false;
    int lastLeft = 0;
    int lastTop = 0;
};
