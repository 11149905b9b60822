#pragma once

#include <Corvanta/Backend/AccountInfoEntity.h>

#include <QPointer>
#include <QQuickItem>

#include <memory>

class MainWindow;

// The dashboard of the signed-in account; the main window keeps it while the dashboard is shown. This
// holds what the main window relies on: the view it makes and removes; the room list grows here.
class Dashboard {
public:
    static std::shared_ptr<Dashboard> Create(std::weak_ptr<MainWindow> window,
                                             const Corvanta::Backend::AccountInfoEntity &account);
    ~Dashboard();

    const Corvanta::Backend::AccountInfoEntity &GetAccountInfo() const { return accountInfo; }
    QQuickItem *GetView() const { return view; }

private:
    Dashboard(std::weak_ptr<MainWindow> window, Corvanta::Backend::AccountInfoEntity account);

    std::weak_ptr<MainWindow> mainWindow;
    Corvanta::Backend::AccountInfoEntity accountInfo;
    QPointer<QQuickItem> view;
};
