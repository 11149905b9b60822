#include "AppIntegrationsModal.h"

AppIntegrationsModal::AppIntegrationsModal(int integrationType, QWindow *parent)
    : QWindow(parent), integrationType(integrationType)
{
    setTitle(QStringLiteral("App integrations"));
    resize(480, 360);
}

AppIntegrationsModal *AppIntegrationsModal::Open(int state, int integrationType)
{
    auto *modal = new AppIntegrationsModal(integrationType);
    modal->state = state;
    modal->setFlags(Qt::Window | Qt::FramelessWindowHint);
    QObject::connect(modal, &QWindow::visibleChanged, modal, [modal](bool visible) {
        if (!visible)
            modal->deleteLater();
    });
    modal->show();
    return modal;
}
