#pragma once

#include <QPointer>
#include <QQuickItem>

#include <memory>

class MainWindow;
struct ToastRequest;

// Shows the main window's toasts, one at a time, in the window's QML scene.
class ToastNotifier {
public:
    explicit ToastNotifier(std::weak_ptr<MainWindow> window);

    // A new toast first sends the current one away. While suppressed only toasts that insist are shown.
    void Show(const ToastRequest &request, bool showWhenSuppressed);
    void DismissCurrent();
    void SetSuppressed(bool suppressed);
    bool IsSuppressed() const { return suppressed; }

    // The toast on screen that this notifier made, or null.
    QQuickItem *GetCurrent() const { return current; }

private:
    std::weak_ptr<MainWindow> window;
    bool suppressed = false;
    QPointer<QQuickItem> current;
};
