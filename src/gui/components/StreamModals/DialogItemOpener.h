#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

class QQuickItem;
class VulkanWindow;

// Builds a dialog document in the window's QML scene under `parent` (the scene's root item when there
// is none), with the given values on its root's properties before it completes, and returns its root
// item; null when the window, its scene or the document is missing or the root is no item.
QQuickItem *OpenDialogItem(const std::weak_ptr<VulkanWindow> &window, QQuickItem *parent, const QString &document,
                           const QVariantMap &properties = {});
