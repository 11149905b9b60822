#pragma once

#include "windows/ModalWindow/ModalWindowController.h"

#include <functional>

// The update window: a newer version with its release notes, and the ways to take it. A forced update
// offers only the upgrade. The application keeps at most one; closing it, or the update taken, calls
// `released`, with which the application lets it go.
class UpdateModal : public ModalWindowController {
    Q_OBJECT
public:
    explicit UpdateModal(bool forceUpdate, std::function<void()> released = {});
    ~UpdateModal() override;

    static constexpr int Width = 468;
    static constexpr int Height = 527;

    bool IsForceUpdate() const { return forceUpdate; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool forceUpdate = false;
    std::function<void()> released;
};
