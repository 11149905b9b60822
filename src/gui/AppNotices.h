#pragma once

#include <string>

class MainWindow;
class QUrl;

// What the application tells the user in the main window about its own start and the links it is
// handed; each notice waits for the window's scene when it is not shown yet.

// Tells the user once, when the window's scene first shows, that the settings file could not be read:
// the client runs on defaults, and the old file waits under the name the toast gives. Nothing when
// the file was read or when the user was already told. From then on, the first file of the client's
// that cannot be saved (a full disk) is told once as well, with where and why.
void ShowKeptAsideSettingsNotice(MainWindow &window);

// Why the client opens nothing for a link that ParseDeepLink refused, in the user's words.
std::string RefusedLinkReason(const QUrl &url);
// A link the user was sent to open longer than the client takes.
std::string OversizedLinkReason(unsigned length);
// Tells the user that a link was not opened, and why.
void ShowRefusedLinkNotice(MainWindow &window, const std::string &reason);
