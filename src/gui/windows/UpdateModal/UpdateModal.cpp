/*
 * Builds the frameless, application-modal update window around a QML document and hands its
 * content the forced flag and the `released` callback; a close event only queues that callback.
 */
#include "UpdateModal.h"

#include "UpdateViewController.h"

#include <QQuickItem>

UpdateModal::UpdateModal(bool forceUpdate, std::function<void()> released)
    : forceUpdate(forceUpdate), released(std::move(released))
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    setModality(Qt::ApplicationModal);
    LoadContentDocument(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/UpdateModal/UpdateModal.qml")),
                        [this](QQuickItem *content) {
                            // Both values come from the members, since the constructor's own
                            // `released` parameter has already been moved from.
                            content->setProperty("forceUpdate", this->forceUpdate);
                            if (auto *view = qobject_cast<UpdateViewController *>(content))
                                view->SetReleased(this->released);
                        });
    SetUpFrame(QStringLiteral("Corvanta Atelier Updater"), true, QSize(Width, Height));
}

UpdateModal::~UpdateModal() = default;

void UpdateModal::closeEvent(QCloseEvent *)
{
    // After the window's own event handling has returned: its holder may destroy it.
    QMetaObject::invokeMethod(
        this, [release = released] {
            // `released` defaults to empty, and calling an empty std::function throws.
            if (release)
                release();
        },
        Qt::QueuedConnection);
}
