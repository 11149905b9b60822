#include "RoomAccessErrorViewController.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"

RoomAccessErrorViewController *RoomAccessErrorViewController::CreateView(const std::weak_ptr<ViewContext> &window,
                                                                         QPointer<QQuickItem> container,
                                                                         const QString &title, const QString &message)
{
    return CreateSceneController<RoomAccessErrorViewController>(
        SceneWindowOf(window), QUrl(QStringLiteral("qrc:/corvanta/gui/components/RoomAccessView/RoomAccessErrorView.qml")),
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
