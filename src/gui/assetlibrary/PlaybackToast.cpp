#include "PlaybackToast.h"

#include "services/AppToast.h"

#include <QCoreApplication>
#include <QThread>

void ShowPlaybackToast(Toast::Type type, const std::string &message)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread()) {
        ShowAppToast(type, {}, message);
        return;
    }
    QMetaObject::invokeMethod(app, [type, message] { ShowAppToast(type, {}, message); }, Qt::QueuedConnection);
}
