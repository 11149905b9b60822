#include "LoginViewController.h"

#include "DeepLink.h"
#include "utils/QmlScene.h"
#include "windows/MainWindow/MainWindow.h"

LoginViewController *LoginViewController::CreateView(const std::weak_ptr<MainWindow> &window,
                                                     QPointer<QQuickItem> parent, int accessType)
{
    auto *controller = CreateSceneController<LoginViewController>(
        window, QUrl(QStringLiteral("qrc:/corvanta/gui/components/LoginView/LoginView.qml")),
        [&](LoginViewController *created) {
            created->mainWindow = window;
            created->accessType = accessType;
            if (parent) {
                created->setParent(parent);
                created->setParentItem(parent);
            }
        });
    return controller;
}

void LoginViewController::joinRoomWithLink(const QString &text)
{
    const auto link = ParseDeepLink(text.trimmed().toStdString());
    if (!link)
        return;
    if (const auto window = mainWindow.lock())
        window->OpenDeepLink(*link);
}

void LoginViewController::showAlerts()
{
    if (const auto window = mainWindow.lock())
        window->ShowAlertsModal();
}
