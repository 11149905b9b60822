#pragma once

class QObject;

// Side panels expose their state as the QML property "opened".
bool IsPanelOpened(QObject *panel);
void TogglePanelOpened(QObject *panel);
void SetPanelOpened(QObject *panel, bool opened);
