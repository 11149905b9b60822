#pragma once

#include "modules/Renderer/QmlScene.h"
#include "room/ViewContext.h"

#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

class LiveRoom;
class VulkanWindow;

// Builds a dialog document in the window's QML scene under `parent` (the scene's root item when there
// is none), with the given values on its root's properties before it completes, and returns its root
// item; null when the window, its scene or the document is missing or the root is no item.
QQuickItem *OpenDialogItem(const std::weak_ptr<VulkanWindow> &window, QQuickItem *parent, const QString &document,
                           const QVariantMap &properties = {});

// Builds a dialog of the class `Dialog` from its document in the window's scene inside `container`, runs
// `prepare` on it before it completes (false drops it), then calls its QML function `open`; null when the
// window, the container, the scene or the document is missing, the root is of another class or `prepare`
// refused it.
template<typename Dialog>
Dialog *OpenSceneDialog(const std::weak_ptr<VulkanWindow> &window, QQuickItem *container, const QString &document,
                        const std::function<bool(Dialog &)> &prepare, const char *open = "open")
{
    if (window.expired() || !container)
        return nullptr;
    Dialog *dialog = nullptr;
    CreateSceneObject(window, QUrl(document), [&](QObject *object) {
        auto *made = qobject_cast<Dialog *>(object);
        if (!made)
            return false;
        made->setParent(container);
        made->setParentItem(container);
        if (prepare && !prepare(*made))
            return false;
        dialog = made;
        return true;
    });
    if (dialog)
        CallQmlFunction(dialog, open);
    return dialog;
}

// The same for a dialog that works on the room of the context's window: `bind` hands it the context and
// the room before it completes. Without a room there is nothing to work on, and the dialog is not made.
template<typename Dialog>
Dialog *OpenRoomDialog(const std::shared_ptr<ViewContext> &context, QQuickItem *container, const QString &document,
                       const std::function<void(Dialog &, const std::shared_ptr<LiveRoom> &)> &bind,
                       const char *open = "open")
{
    if (!context)
        return nullptr;
    return OpenSceneDialog<Dialog>(
        SceneWindowOf(context), container, document,
        [&](Dialog &dialog) {
            const auto room = context->GetRoom().lock();
            if (!room)
                return false;
            bind(dialog, room);
            return true;
        },
        open);
}
