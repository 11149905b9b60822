#pragma once

#include "Toast.h"

#include <string>

// Shows a toast in the application's main window, not persistent and not forced past suppression;
// without a main window nothing is shown. For controllers that hold no window of their own.
void ShowAppToast(Toast::Type type, std::string heading, std::string message);
