#pragma once

class MovableWindow;
class UpdateViewController;

// The updater's one window, not yet shown: the update view loaded (its controller has started the
// update check), then sized, titled and made frameless. Null when the view cannot be built; each
// loading error has then been written as a warning.
MovableWindow *CreateUpdaterWindow();

// The root of the window's view.
UpdateViewController *UpdaterController(MovableWindow *window);
