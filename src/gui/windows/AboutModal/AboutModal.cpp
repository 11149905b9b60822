#include "AboutModal.h"

#include "CorvantaApp.h"
#include "services/DeepLink.h"
#include "services/Version.h"

#include <QQuickItem>

namespace {
constexpr auto ReleaseNotesBase = "https://files.corvanta.example/release-notes/";
} // namespace

AboutModal::AboutModal()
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

void AboutModal::closeEvent(QCloseEvent *)
{
    QMetaObject::invokeMethod(
        this, [] { CorvantaApp::Instance()->CloseAboutModal(); }, Qt::QueuedConnection);
}
