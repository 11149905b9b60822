/*
 * Fills the QML content of the about window with its version, release notes address and web site,
 * then sets up a frame of fixed size. Closing does not destroy the window here; it only queues the
 * holder's callback.
 */
#include "AboutModal.h"

#include "services/DeepLink.h"
#include "services/Version.h"

#include <QQuickItem>

namespace {
constexpr auto ReleaseNotesBase = "https://files.corvanta.example/release-notes/";
} // namespace

AboutModal::AboutModal(std::function<void()> released) : released(std::move(released))
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    LoadContentDocument(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/AboutModal/AboutModal.qml")),
                        [this](QQuickItem *content) {
                            content->setProperty("windowController", QVariant::fromValue(this));
                            content->setProperty("version", QString::fromStdString(Version::NumberWithRevision()));
                            content->setProperty("releaseNotesUrl", ReleaseNotesUrl());
                            content->setProperty("webSiteUrl", QStringLiteral("https://") + GetWebDomain());
                        });
    SetUpFrame(QStringLiteral("About %1").arg(QString::fromUtf8(Version::ProductName)), true, QSize(Width, Height));
}

AboutModal::~AboutModal() = default;

QString AboutModal::ReleaseNotesUrl()
{
    return QString::fromUtf8(ReleaseNotesBase) + QStringLiteral("desktop-release-notes-%1.json").arg(Version::Number());
}

// The queued call carries its own copy of the callback, so the function stays alive even if it
// destroys this window while running. With the window as context, the call is dropped if the
// window goes first.
void AboutModal::closeEvent(QCloseEvent *)
{
    // After the window's own event handling has returned: its holder may destroy it.
    QMetaObject::invokeMethod(
        this, [release = released] {
            if (release)
                release();
        },
        Qt::QueuedConnection);
}
