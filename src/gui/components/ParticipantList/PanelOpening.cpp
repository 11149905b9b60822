/*
 * Reads and writes a side panel's "opened" property by name; a null panel reads as closed and
 * ignores writes.
 */
#include "PanelOpening.h"

#include <QObject>
#include <QVariant>

bool IsPanelOpened(QObject *panel)
{
    return panel && panel->property("opened").toBool();
}

void TogglePanelOpened(QObject *panel)
{
    if (panel)
        panel->setProperty("opened", !IsPanelOpened(panel));
}

void SetPanelOpened(QObject *panel, bool opened)
{
    if (panel)
        panel->setProperty("opened", opened);
}
