#pragma once

#include <QUrl>

#include <functional>
#include <memory>

class QObject;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QString;
class QVariant;
class VulkanWindow;

// Loads a document synchronously; logs "Error loading QML: %s" when it fails. Null unless ready.
std::unique_ptr<QQmlComponent> LoadQmlComponent(QQmlEngine &engine, const QUrl &document, QObject *parent = nullptr);

// Creates a document in the engine's root context: `prepare` sees the object before it completes and
// turns it down by returning false (the object is then deleted). Null when the document is missing or
// the object was turned down.
QObject *CreateQmlObject(QQmlEngine &engine, const QUrl &document, const std::function<bool(QObject *)> &prepare);

// As CreateQmlObject, for a document whose root is of the class `Controller`, made a child of `parent`.
template<typename Controller>
Controller *CreateQmlController(const std::weak_ptr<QQmlEngine> &engine, const QUrl &document, QObject *parent,
                                const std::function<void(Controller *)> &prepare = {})
{
    const auto locked = engine.lock();
    if (!locked)
        return nullptr;
    Controller *controller = nullptr;
    CreateQmlObject(*locked, document, [&](QObject *object) {
        controller = qobject_cast<Controller *>(object);
        if (!controller)
            return false;
        controller->setParent(parent);
        if (prepare)
            prepare(controller);
        return true;
    });
    return controller;
}

// Creates a document whose root is a controller in the window's QML scene: `accept` sees the object
// before it completes and turns it down by returning false; an accepted object that `accept` did not
// place itself becomes a child (QObject and visual) of the scene's root item, when there is one, and
// completes. Null when the window, its
// engine or the document is missing, or when the object was turned down.
QObject *CreateSceneObject(const std::weak_ptr<VulkanWindow> &window, const QUrl &document,
                           const std::function<bool(QObject *)> &accept);

// As CreateSceneObject, for a document whose root is of the class `Controller`; `prepare` runs on it
// before it completes (look-ups of its named items, its back-references).
template<typename Controller>
Controller *CreateSceneController(const std::weak_ptr<VulkanWindow> &window, const QUrl &document,
                                  const std::function<void(Controller *)> &prepare = {})
{
    Controller *controller = nullptr;
    CreateSceneObject(window, document, [&](QObject *object) {
        controller = qobject_cast<Controller *>(object);
        if (controller && prepare)
            prepare(controller);
        return controller != nullptr;
    });
    return controller;
}

// Takes a view item out of the scene (hidden, without parents); its engine deletes it on its next turn.
void RemoveViewItem(QQuickItem *item);
// The same, deleting the item at once. For pop-ups whose closing request arrives queued (never from
// inside their own handlers): deleted later, a pop-up could outlive the window, and its combo boxes'
// lists would then leave a window that is gone.
void DeleteViewItemNow(QQuickItem *item);

// The first item below `root` with that object name, or null.
QQuickItem *FindNamedItem(QObject *root, const QString &objectName);

// Calls a function of a QML object by name, with no argument or one; does nothing for a null object.
// The function's result is not read.
void CallQmlFunction(QObject *object, const char *function);
void CallQmlFunction(QObject *object, const char *function, const QVariant &argument);
