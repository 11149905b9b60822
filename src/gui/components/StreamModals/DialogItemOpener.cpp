/*
 * Creates a dialog item in a window's scene and sets its properties and parent inside the creation
 * callback.
 */
#include "DialogItemOpener.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <QQuickItem>
#include <QUrl>

QQuickItem *OpenDialogItem(const std::weak_ptr<VulkanWindow> &window, QQuickItem *parent, const QString &document,
                           const QVariantMap &properties)
{
    QQuickItem *dialog = nullptr;
    CreateSceneObject(window, QUrl(document), [&](QObject *object) {
        dialog = qobject_cast<QQuickItem *>(object);
        if (!dialog)
            return false;
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            dialog->setProperty(it.key().toUtf8().constData(), it.value());
        // Two parents are needed: the QObject parent owns the dialog and deletes it, the parent
        // item places it in the visual tree.
        if (parent) {
            dialog->setParent(parent);
            dialog->setParentItem(parent);
        }
        return true;
    });
    return dialog;
}
