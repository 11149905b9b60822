#pragma once

#include <QWindow>

// The top-level window of one application integration (type 0 or 1); the live room keeps one of each
// type and closes them when the room is left.
class AppIntegrationsModal : public QWindow {
    Q_OBJECT
public:
    explicit AppIntegrationsModal(int integrationType, QWindow *parent = nullptr);

    int GetIntegrationType() const { return integrationType; }

private:
    int integrationType = 0;
};
