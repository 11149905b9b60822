#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AccountSettingsController;
class AppServices;
class Dashboard;
class DashboardRoomsController;
class DashboardState;
class ViewContext;
Q_MOC_INCLUDE("DashboardState.h")

// The root of the dashboard view: which screen shows (loading, or the top bar above the room grid)
// and the view's actions, handed to the dashboard, the main window or the application's windows.
class DashboardViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardViewState viewState READ GetViewState WRITE SetViewState NOTIFY ViewStateChanged)
    Q_PROPERTY(DashboardState *dashboardState READ GetDashboardState CONSTANT)
    Q_PROPERTY(QString hostUrl READ GetHostUrl CONSTANT)
    Q_PROPERTY(bool podiumEnabled READ IsPodiumEnabled CONSTANT)
    Q_PROPERTY(bool settingsEnabled READ IsSettingsEnabled CONSTANT)
public:
    // The document declares the same values as its own enumeration ViewState.
    enum DashboardViewState {
        Loading = 0,
        Dashboard = 1,
    };
    Q_ENUM(DashboardViewState)

    using QQuickItem::QQuickItem;

    // Loads the view into the window's scene; null when the window, its scene, the dashboard or the
    // document is missing.
    static DashboardViewController *CreateView(const std::weak_ptr<ViewContext> &window,
                                               const std::weak_ptr<::Dashboard> &dashboard);

    DashboardViewState GetViewState() const { return viewState; }
    void SetViewState(DashboardViewState state);
    DashboardState *GetDashboardState() const;
    // "https://<host>/", read anew each time: the top bar appends paths to it.
    QString GetHostUrl() const;
    bool IsPodiumEnabled() const { return false; }
    bool IsSettingsEnabled() const { return false; }
    DashboardRoomsController *GetRoomsController() const;

    Q_INVOKABLE void logOut();
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void goToDashboard();
    Q_INVOKABLE void goToAccount();
    Q_INVOKABLE void openSubscriptions();
    Q_INVOKABLE void showAlerts();
    Q_INVOKABLE void showLiveChatModal();
    Q_INVOKABLE void showHelpCenterModal();
    Q_INVOKABLE void joinRoomWithLink(const QString &roomLink);
    Q_INVOKABLE void joinRoomWithHash(const QString &roomHash);
    Q_INVOKABLE void streamToPodium();

signals:
    void ViewStateChanged();

public slots:
    void componentComplete() override;
    void OnStateIsLoadingChanged(bool isLoading);

private:
    // The application's windows, through the window's context; null without the application.
    AppServices *App() const;

    std::weak_ptr<ViewContext> mainWindow;
    std::weak_ptr<::Dashboard> dashboard;
    DashboardViewState viewState = Loading;
    QPointer<DashboardRoomsController> roomsController;
    QPointer<QQuickItem> accountSettingsView;
    QPointer<AccountSettingsController> accountSettingsController;
};
