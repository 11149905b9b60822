#include "NotificationItem.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {
// Notifications stand over every view of the window.
constexpr qreal NotificationLayerZ = 1000;
} // namespace

std::optional<QQuickItem *> CreateNotificationItem(const std::shared_ptr<VulkanWindow> &window, const QUrl &document,
                                                   const std::function<void(QQuickItem *)> &configure)
{
    if (!window)
        return std::nullopt;
    const std::shared_ptr<QQmlEngine> engine = window->GetQmlEngine().lock();
    const std::shared_ptr<QQuickItem> root = window->GetRootItem().lock();
    if (!engine || !root)
        return std::nullopt;

    const auto component = LoadQmlComponent(*engine, document, root.get());
    if (!component)
        return std::nullopt;

    QObject *object = component->beginCreate(engine->rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        return nullptr;
    }
    item->setParentItem(root.get());
    // The script engine may delete an object it owns once no script refers to it, unless the object
    // has a parent that it may not delete: without this a toast could vanish right after it appeared.
    item->setParent(root.get());
    // Above the views, which the window loads into the same root after the notification may exist.
    item->setZ(NotificationLayerZ);
    configure(item);
    item->setVisible(true);
    component->completeCreate();
    QQmlEngine::setObjectOwnership(item, QQmlEngine::JavaScriptOwnership);
    return item;
}

void DismissNotificationItem(QQuickItem *item, bool immediate)
{
    if (!item)
        return;
    // A typed QML function takes a bool; an untyped one a variant.
    if (!QMetaObject::invokeMethod(item, "dismiss", Qt::AutoConnection, Q_ARG(bool, immediate)))
        QMetaObject::invokeMethod(item, "dismiss", Qt::AutoConnection, Q_ARG(QVariant, immediate));
}
