#pragma once

#include "room/ViewContext.h"
#include "services/Toast.h"

#include <memory>
#include <string>

// The dashboard's notices: never persistent, never forced through while toasts are suppressed, and
// not shown at all once the main window is gone.
inline void ShowDashboardToast(const std::weak_ptr<ViewContext> &window, Toast::Type type, const std::string &heading,
                               const std::string &message)
{
    if (const auto shown = window.lock())
        shown->ShowToast(ToastRequest{type, heading, message, false}, false);
}
