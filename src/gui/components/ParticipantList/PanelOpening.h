#pragma once

class QObject;

// Side panels expose their state as the QML property "opened".
void TogglePanelOpened(QObject *panel);
void SetPanelOpened(QObject *panel, bool opened);
