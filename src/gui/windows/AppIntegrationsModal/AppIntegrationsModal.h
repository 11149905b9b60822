#pragma once

#include <QWindow>

// The top-level window of one application integration (type 0 or 1); the live room keeps one of each
// type and closes them when the room is left.
class AppIntegrationsModal : public QWindow {
    Q_OBJECT
public:
    explicit AppIntegrationsModal(int integrationType, QWindow *parent = nullptr);

    // A frameless window shown for a detected application (the monitor's state); it deletes itself once
    // closed, so a window replaced in the room's slot does not outlive its closing.
    static AppIntegrationsModal *Open(int state, int integrationType);

    int GetIntegrationType() const { return integrationType; }
    int GetState() const { return state; }

private:
    int integrationType = 0;
    int state = -1;
};
