#pragma once

#include "windows/ModalWindow/ModalWindowController.h"

#include <functional>

class AppServices;

// The settings window: codecs and two switches, each stored as soon as it is chosen. The application
// keeps at most one; closing it calls `released`, with which the application lets it go.
class SettingsModal : public ModalWindowController {
    Q_OBJECT
public:
    // The debug-info switch works on `app`'s debug mode; without it the switch stays off.
    explicit SettingsModal(std::function<void()> released = {}, AppServices *app = nullptr);
    ~SettingsModal() override;

    static constexpr int Width = 300;
    static constexpr int Height = 350;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> released;
};
