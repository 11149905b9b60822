#pragma once

#include <QPointer>
#include <QQuickItem>

#include <memory>

class VulkanWindow;
struct ToastRequest;

// Shows the main window's toasts, one at a time, in the window's QML scene.
class ToastNotifier {
public:
    explicit ToastNotifier(std::weak_ptr<VulkanWindow> window);

    // A new toast first sends the current one away. While suppressed only toasts that insist are shown.
    void Show(const ToastRequest &request, bool showWhenSuppressed);
    void DismissCurrent();
    void SetSuppressed(bool suppressed);
    bool IsSuppressed() const { return suppressed; }

    // The toast on screen that this notifier made, or null.
    QQuickItem *GetCurrent() const { return current; }

private:
    std::weak_ptr<VulkanWindow> window;
    bool suppressed = false;
    QPointer<QQuickItem> current;
};
