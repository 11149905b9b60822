#include "PanelOpening.h"

#include <QObject>
#include <QVariant>

void TogglePanelOpened(QObject *panel)
{
    if (panel)
        panel->setProperty("opened", !panel->property("opened").toBool());
}

void SetPanelOpened(QObject *panel, bool opened)
{
    if (panel)
        panel->setProperty("opened", opened);
}
