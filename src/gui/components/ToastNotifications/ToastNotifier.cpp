/*
 * Keeps one toast at a time in the window's scene: Show filters by the suppressed flag, dismisses
 * the tracked item, then builds a new one and keeps it in current for the next dismissal.
 */
#include "ToastNotifier.h"

#include "NotificationItem.h"
#include "services/Toast.h"

namespace {
const QUrl Document(QStringLiteral("qrc:/corvanta/gui/components/ToastNotifications/ToastNotification.qml"));
}

ToastNotifier::ToastNotifier(std::weak_ptr<VulkanWindow> window) : window(std::move(window))
{
}

void ToastNotifier::Show(const ToastRequest &request, bool showWhenSuppressed)
{
    // Returning ahead of the dismissal leaves a toast already on screen untouched by one that is
    // held back.
    if (suppressed && !showWhenSuppressed)
        return;
    DismissCurrent();

    const std::string heading = request.heading.empty() ? Toast::TypeName(request.type) : request.heading;
    const auto created = CreateNotificationItem(window.lock(), Document, [&](QQuickItem *item) {
        item->setProperty("type", QVariant::fromValue(request.type));
        item->setProperty("heading", QString::fromStdString(heading));
        item->setProperty("message", QString::fromStdString(request.message));
        item->setProperty("persistent", request.persistent);
    });
    if (created)
        current = *created;
}

void ToastNotifier::DismissCurrent()
{
    DismissNotificationItem(current, false);
}

void ToastNotifier::SetSuppressed(bool value)
{
    suppressed = value;
}
