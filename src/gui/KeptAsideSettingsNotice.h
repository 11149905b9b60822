#pragma once

class MainWindow;

// Tells the user once, when the window's scene first shows, that the settings file could not be read:
// the client runs on defaults, and the old file waits under the name the toast gives. Nothing when
// the file was read or when the user was already told. From then on, the first file of the client's
// that cannot be saved (a full disk) is told once as well, with where and why.
void ShowKeptAsideSettingsNotice(MainWindow &window);
