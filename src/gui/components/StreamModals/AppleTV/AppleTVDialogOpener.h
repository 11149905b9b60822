#pragma once

#include "modules/Renderer/QmlScene.h"

#include <QQuickItem>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class VulkanWindow;

// Builds an Apple TV dialog of the class `Dialog` from its document in the window's scene, inside
// `container`, with `prepare` run before it completes, and opens it; null when the window, the
// container, the window's scene or the document is missing, or the document's root is of another class.
template<typename Dialog>
Dialog *OpenAppleTVDialog(const std::weak_ptr<VulkanWindow> &window, QQuickItem *container, const QString &document,
                          const std::function<void(Dialog &)> &prepare)
{
    if (window.expired() || !container)
        return nullptr;
    Dialog *dialog = nullptr;
    CreateSceneObject(window, QUrl(document), [&](QObject *object) {
        dialog = qobject_cast<Dialog *>(object);
        if (!dialog)
            return false;
        dialog->setParent(container);
        dialog->setParentItem(container);
        prepare(*dialog);
        return true;
    });
    if (dialog)
        CallQmlFunction(dialog, "open");
    return dialog;
}
