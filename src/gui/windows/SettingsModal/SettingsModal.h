#pragma once

#include "windows/ModalWindow/ModalWindowController.h"

// The settings window: codecs and two switches, each stored as soon as it is chosen. The application
// keeps at most one; closing it hands it back to the application, which releases it.
class SettingsModal : public ModalWindowController {
    Q_OBJECT
public:
    SettingsModal();
    ~SettingsModal() override;

    static constexpr int Width = 300;
    static constexpr int Height = 350;

protected:
    void closeEvent(QCloseEvent *event) override;
};
