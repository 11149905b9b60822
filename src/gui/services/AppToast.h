#pragma once

#include "Toast.h"

#include <functional>
#include <string>

// Shows a toast in the application's main window, not persistent and not forced past suppression;
// without a main window nothing is shown. For code that holds no window of its own. GUI thread only.
void ShowAppToast(Toast::Type type, std::string heading, std::string message);

// Where ShowAppToast's requests go: the application points them at its main window while it has one.
// Nothing is shown while none is set. GUI thread only.
void SetAppToastSink(std::function<void(const ToastRequest &request)> sink);
