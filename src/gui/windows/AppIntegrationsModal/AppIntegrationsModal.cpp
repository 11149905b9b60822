#include "AppIntegrationsModal.h"

AppIntegrationsModal::AppIntegrationsModal(int integrationType, QWindow *parent)
    : QWindow(parent), integrationType(integrationType)
{
    setTitle(QStringLiteral("App integrations"));
    resize(480, 360);
}
