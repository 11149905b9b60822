#pragma once

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;
class VulkanWindow;

// Creates a notice document in the window's scene under its root item, lets `configure` set its
// properties before the document completes, shows it and hands it to the QML engine, which the
// document uses to destroy itself. Nothing when the window's scene or the document is missing; null
// when the document's root is not an item.
std::optional<QQuickItem *> CreateNotificationItem(const std::shared_ptr<VulkanWindow> &window, const QUrl &document,
                                   const std::function<void(QQuickItem *)> &configure);

// Asks a notice item to go: animated unless `immediate`.
void DismissNotificationItem(QQuickItem *item, bool immediate);
