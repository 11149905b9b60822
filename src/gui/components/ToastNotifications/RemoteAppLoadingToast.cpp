/*
 * Shows a loading notice through one shared object, replacing the previous notice each time.
 */
#include "RemoteAppLoadingToast.h"

#include "NotificationItem.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

namespace {
const QUrl LoadingToastDocument(QStringLiteral("qrc:/corvanta/gui/components/ToastNotifications/RemoteAppLoadingNotification.qml"));
}

RemoteAppLoadingToast *RemoteAppLoadingToast::Instance()
{
    // Created on first use and not destroyed at exit.
    static RemoteAppLoadingToast *const instance = new RemoteAppLoadingToast;
    return instance;
}

void RemoteAppLoadingToast::Show(const std::string &message)
{
    // The old notice animates out while the new one appears.
    Dismiss();
    const auto created = CreateNotificationItem(window.lock(), LoadingToastDocument, [&](QQuickItem *item) {
        // An empty message leaves the document's own text in place.
        if (!message.empty())
            item->setProperty("message", QString::fromStdString(message));
    });
    if (created)
        current = *created;
}

void RemoteAppLoadingToast::Dismiss()
{
    DismissNotificationItem(current, false);
}
