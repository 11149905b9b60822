#pragma once

#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <string>

class VulkanWindow;

// The notice that a shared application is starting; it stays until it is dismissed.
class RemoteAppLoadingToast {
public:
    static RemoteAppLoadingToast *Instance();

    // An empty message keeps the document's own text.
    void Show(const std::string &message);
    void Dismiss();

    QQuickItem *GetCurrent() const { return current; }

    // The window whose scene shows the notice; set by the live room.
    std::weak_ptr<VulkanWindow> window;

private:
    RemoteAppLoadingToast() = default;

    QPointer<QQuickItem> current;
};
