#include "QmlScene.h"

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <Corvanta/Logger.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QPointer>
#include <QtQuick/private/qquickitem_p.h>

#include <vector>

namespace {

// Takes down the layers of `item` and of the items below it while the whole tree still stands. An item
// that goes with its layer on deletes the layer's texture before the layer's effect, whose properties
// are by then gone with the tree: Qt Quick warns "Cannot find member data" for every shader effect
// over such a texture. A layer turned off takes its effect down first.
void TurnOffLayers(QQuickItem *root)
{
    // Gathered first: a layer turned off deletes its effect, an item beside the one it belongs to.
    std::vector<QPointer<QQuickItem>> items{root};
    for (size_t i = 0; i < items.size(); ++i)
        for (QQuickItem *child : std::as_const(QQuickItemPrivate::get(items[i])->childItems))
            items.emplace_back(child);
    for (const QPointer<QQuickItem> &item : items) {
        if (!item)
            continue;
        QQuickItemPrivate *described = QQuickItemPrivate::get(item);
        if (described->extra.isAllocated() && described->extra->layer && described->extra->layer->enabled())
            described->extra->layer->setEnabled(false);
    }
}

} // namespace

std::unique_ptr<QQmlComponent> LoadQmlComponent(QQmlEngine &engine, const QUrl &document, QObject *parent)
{
    auto component = std::make_unique<QQmlComponent>(&engine, document, QQmlComponent::PreferSynchronous, parent);
    if (component->status() == QQmlComponent::Error) {
        const QByteArray error = component->errorString().toUtf8();
        if (error.isEmpty())
            LOG(Corvanta::Logger::Error, "QML", "Error loading QML");
        else
            LOG(Corvanta::Logger::Error, "QML", "Error loading QML: %s", error.constData());
    }
    if (component->status() != QQmlComponent::Ready)
        return nullptr;
    return component;
}

QObject *CreateQmlObject(QQmlEngine &engine, const QUrl &document, const std::function<bool(QObject *)> &prepare)
{
    const auto component = LoadQmlComponent(engine, document);
    if (!component)
        return nullptr;
    QObject *object = component->beginCreate(engine.rootContext());
    if (!object)
        return nullptr;
    if (!prepare(object)) {
        // A creation that was begun is completed before its object goes: the component would otherwise
        // complete it on the deleted object when it is destroyed itself.
        component->completeCreate();
        delete object;
        return nullptr;
    }
    component->completeCreate();
    return object;
}

QObject *CreateSceneObject(const std::weak_ptr<VulkanWindow> &window, const QUrl &document,
                           const std::function<bool(QObject *)> &accept)
{
    const auto lockedWindow = window.lock();
    if (!lockedWindow)
        return nullptr;
    const auto engine = lockedWindow->GetQmlEngine().lock();
    if (!engine)
        return nullptr;
    return CreateQmlObject(*engine, document, [&](QObject *object) {
        if (!accept(object))
            return false;
        auto *item = qobject_cast<QQuickItem *>(object);
        const auto root = lockedWindow->GetRootItem().lock();
        // A controller that placed itself (under a parent of its caller's choice) stays there.
        if (root && !(item && item->parentItem())) {
            object->setParent(root.get());
            if (item)
                item->setParentItem(root.get());
        }
        return true;
    });
}

void RemoveViewItem(QQuickItem *item)
{
    if (!item)
        return;
    item->setVisible(false);
    TurnOffLayers(item);
    item->setParentItem(nullptr);
    item->setParent(nullptr);
    item->deleteLater();
}

void DeleteViewItemNow(QQuickItem *item)
{
    if (!item)
        return;
    item->setVisible(false);
    TurnOffLayers(item);
    item->setParentItem(nullptr);
    delete item;
}

QQuickItem *FindNamedItem(QObject *root, const QString &objectName)
{
    return root ? root->findChild<QQuickItem *>(objectName, Qt::FindChildrenRecursively) : nullptr;
}

void CallQmlFunction(QObject *object, const char *function)
{
    if (object)
        QMetaObject::invokeMethod(object, function, Qt::AutoConnection);
}

void CallQmlFunction(QObject *object, const char *function, const QVariant &argument)
{
    if (object)
        QMetaObject::invokeMethod(object, function, Qt::AutoConnection, Q_ARG(QVariant, argument));
}
