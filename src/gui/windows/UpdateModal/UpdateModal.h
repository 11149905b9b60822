#pragma once

#include "windows/ModalWindow/ModalWindowController.h"

// The update window: a newer version with its release notes, and the ways to take it. A forced update
// offers only the upgrade. The application keeps at most one and releases it when it closes.
class UpdateModal : public ModalWindowController {
    Q_OBJECT
public:
    explicit UpdateModal(bool forceUpdate);
    ~UpdateModal() override;

    static constexpr int Width = 468;
    static constexpr int Height = 527;

    bool IsForceUpdate() const { return forceUpdate; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool forceUpdate = false;
};
