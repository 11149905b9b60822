#include "SettingsModal.h"

#include "CorvantaApp.h"

SettingsModal::SettingsModal()
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    LoadContentDocument(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/SettingsModal/SettingsModal.qml")));
    SetUpFrame(QStringLiteral("Corvanta Atelier Settings"), true, QSize(Width, Height));
}

SettingsModal::~SettingsModal() = default;

void SettingsModal::closeEvent(QCloseEvent *)
{
    QMetaObject::invokeMethod(
        this, [] { CorvantaApp::Instance()->CloseSettingsModal(); }, Qt::QueuedConnection);
}
