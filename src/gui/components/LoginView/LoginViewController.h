#pragma once

#include <Corvanta/Backend/AccountInfoEntity.h>

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MainWindow;

// Root of the log-in view. This holds what the main window relies on; the sign-in roads grow here.
class LoginViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int accessType READ GetAccessType NOTIFY AccessTypeChanged)
public:
    LoginViewController() = default;

    // Creates the view under `parent` in the window's scene; null when the window or the document is missing.
    static LoginViewController *CreateView(const std::weak_ptr<MainWindow> &window, QPointer<QQuickItem> parent,
                                           int accessType);

    int GetAccessType() const { return accessType; }

    // A link typed into the view: handed to the main window when it is one.
    Q_INVOKABLE void joinRoomWithLink(const QString &text);
    Q_INVOKABLE void showAlerts();

signals:
    void AccountAvailable(const Corvanta::Backend::AccountInfoEntity &account);
    void AccessTypeChanged();

private:
    std::weak_ptr<MainWindow> mainWindow;
    int accessType = 0;
};
