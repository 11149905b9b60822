#include "RoomAccessErrorViewController.h"

#include "modules/Renderer/QmlScene.h"
#include "windows/MainWindow/MainWindow.h"

RoomAccessErrorViewController *RoomAccessErrorViewController::CreateView(const std::weak_ptr<MainWindow> &window,
                                                                         QPointer<QQuickItem> container,
                                                                         const QString &title, const QString &message)
{
    return CreateSceneController<RoomAccessErrorViewController>(
        window, QUrl(QStringLiteral("qrc:/corvanta/gui/components/RoomAccessView/RoomAccessErrorView.qml")),
        [&](RoomAccessErrorViewController *page) {
            page->title = title;
            page->message = message;
            if (container) {
                page->setParent(container);
                page->setParentItem(container);
            }
        });
}

void RoomAccessErrorViewController::cancel()
{
    emit OnCancelled();
}
