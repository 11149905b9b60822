#pragma once

#include "services/Toast.h"

#include <string>

// A playback toast in the main window, from whichever thread noticed the failure: the window is
// only touched on the application's thread. Empty heading, not persistent, not forced.
void ShowPlaybackToast(Toast::Type type, const std::string &message);
