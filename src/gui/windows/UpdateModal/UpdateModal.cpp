#include "UpdateModal.h"

#include "CorvantaApp.h"

#include <QQuickItem>

UpdateModal::UpdateModal(bool forceUpdate) : forceUpdate(forceUpdate)
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    setModality(Qt::ApplicationModal);
    LoadContentDocument(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/UpdateModal/UpdateModal.qml")),
                        [forceUpdate](QQuickItem *content) { content->setProperty("forceUpdate", forceUpdate); });
    SetUpFrame(QStringLiteral("Corvanta Atelier Updater"), true, QSize(Width, Height));
}

UpdateModal::~UpdateModal() = default;

void UpdateModal::closeEvent(QCloseEvent *)
{
    QMetaObject::invokeMethod(
        this, [] { CorvantaApp::Instance()->CloseUpdateModal(); }, Qt::QueuedConnection);
}
