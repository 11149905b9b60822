#include "Dashboard.h"

#include "utils/QmlScene.h"
#include "windows/MainWindow/MainWindow.h"

std::shared_ptr<Dashboard> Dashboard::Create(std::weak_ptr<MainWindow> window,
                                             const Corvanta::Backend::AccountInfoEntity &account)
{
    std::shared_ptr<Dashboard> dashboard(new Dashboard(window, account));
    dashboard->view = qobject_cast<QQuickItem *>(CreateSceneObject(
        window, QUrl(QStringLiteral("qrc:/corvanta/gui/components/DashboardView/DashboardView.qml")),
        [](QObject *object) { return qobject_cast<QQuickItem *>(object) != nullptr; }));
    return dashboard;
}

Dashboard::Dashboard(std::weak_ptr<MainWindow> window, Corvanta::Backend::AccountInfoEntity account)
    : mainWindow(std::move(window)), accountInfo(std::move(account))
{
}

Dashboard::~Dashboard()
{
    if (!view)
        return;
    view->setVisible(false);
    view->setParentItem(nullptr);
    view->setParent(nullptr);
    view->deleteLater();
}
