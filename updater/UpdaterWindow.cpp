#include "UpdaterWindow.h"

#include "MovableWindow.h"
#include "UpdateViewController.h"
#include "UpdaterNetworkAccess.h"

#include <QDebug>
#include <QIcon>
#include <QQmlEngine>
#include <QQmlError>

namespace {
constexpr int Width = 468;
constexpr int Height = 527;
} // namespace

MovableWindow *CreateUpdaterWindow()
{
    auto *window = new MovableWindow;
    // One for every window the process makes; the engine only borrows it.
    static UpdaterNetworkAccess networkAccess;
    window->engine()->setNetworkAccessManagerFactory(&networkAccess);
    // The view paints its own background over the whole window.
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    // The module `updater` lies under this resource folder.
    window->engine()->addImportPath(QStringLiteral("qrc:/corvanta"));
    window->setSource(QUrl(QStringLiteral("qrc:/corvanta/updater/UpdateModal.qml")));
    const QList<QQmlError> errors = window->errors();
    if (!errors.isEmpty()) {
        for (const QQmlError &error : errors)
            qWarning() << error.url() << error.line() << error;
        delete window;
        return nullptr;
    }
    window->setWidth(Width);
    window->setHeight(Height);
    window->setTitle(QStringLiteral("Corvanta Atelier Updater"));
    window->setIcon(QIcon(QStringLiteral(":/AppIcon.png")));
    // The view's own close button and the drag take the place of the system's frame.
    window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    return window;
}

UpdateViewController *UpdaterController(MovableWindow *window)
{
    return qobject_cast<UpdateViewController *>(window->rootObject());
}
