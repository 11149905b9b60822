#pragma once

#include "room/RoomMode.h"

#include <Corvanta/Backend/AccountInfoEntity.h>

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

class DashboardState;
class DashboardViewController;
class ViewContext;

// What stands behind the dashboard while it is the main window's view: the dashboard's data and
// view, and the actions that leave the dashboard. The main window keeps the only strong reference;
// releasing it stops the polling and removes the view.
class Dashboard : public QObject, public std::enable_shared_from_this<Dashboard> {
    Q_OBJECT
public:
    static std::shared_ptr<Dashboard> Create(std::weak_ptr<ViewContext> window,
                                             const Corvanta::Backend::AccountInfoEntity &account);
    ~Dashboard() override;

    std::shared_ptr<DashboardState> GetDashboardState() const { return dashboardState; }
    DashboardViewController *GetView() const;

    void JoinRoomWithHash(const std::string &roomHash, const RoomMode &mode);
    // Any link the deep-link parser accepts is opened as if it came from outside the program.
    void JoinRoomWithLink(const std::string &roomLink);
    void LogOut();
    void StreamToPodium();

private:
    explicit Dashboard(std::weak_ptr<ViewContext> window);

    std::weak_ptr<ViewContext> mainWindow;
    std::shared_ptr<DashboardState> dashboardState;
    QPointer<DashboardViewController> view;
};
