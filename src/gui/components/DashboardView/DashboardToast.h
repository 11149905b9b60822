#pragma once

#include "services/Toast.h"
#include "windows/MainWindow/MainWindow.h"

#include <memory>
#include <string>

// The dashboard's notices: never persistent, never forced through while toasts are suppressed, and
// not shown at all once the main window is gone.
inline void ShowDashboardToast(const std::weak_ptr<MainWindow> &window, Toast::Type type, const std::string &heading,
                               const std::string &message)
{
    if (const auto shown = window.lock())
        shown->ShowToast(ToastRequest{type, heading, message, false}, false);
}
