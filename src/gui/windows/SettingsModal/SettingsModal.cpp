/*
 * Builds the frameless settings window around its QML content and passes that content the
 * application's services. Closing only reports back, through a queued call to `released`.
 */
#include "SettingsModal.h"

#include "SettingsViewController.h"

#include <QQuickItem>

SettingsModal::SettingsModal(std::function<void()> released, AppServices *app) : released(std::move(released))
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    LoadContentDocument(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/SettingsModal/SettingsModal.qml")),
                        [app](QQuickItem *content) {
                            // Content of another type is left as it is, without services.
                            if (auto *view = qobject_cast<SettingsViewController *>(content))
                                view->SetAppServices(app);
                        });
    SetUpFrame(QStringLiteral("Corvanta Atelier Settings"), true, QSize(Width, Height));
}

SettingsModal::~SettingsModal() = default;

void SettingsModal::closeEvent(QCloseEvent *)
{
    // After the window's own event handling has returned: its holder may destroy it.
    QMetaObject::invokeMethod(
        this, [release = released] {
            // The lambda holds its own copy, since destroying the window also destroys the member.
            if (release)
                release();
        },
        Qt::QueuedConnection);
}
