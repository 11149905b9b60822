#pragma once

#include <QRect>
#include <QWindow>

#include <vector>

// Calls on a native window, identified by its platform handle (QWindow::winId() for the client's
// own windows, or another application's window). On Linux they work on X11; elsewhere, and where
// X11 offers nothing alike, they do what they can and say so in the log.
namespace Platform {

// Gives a frameless window the window system's thin border; false where the window system has none for
// it, as X11 has no border style for client windows, so that the caller draws its own.
bool AddWindowBorder(WId window);
// Keeps the window out of the client's own screen captures: while it is shown, the area of an opaque
// window is blanked in them (X keeps no picture of what lies below a window, so a see-through one
// stays in). Other programs' captures of the X server still see it.
void ExcludeWindowFromCapture(WId window);
// Ends that, for a window that goes away: its id may later name another window.
void IncludeWindowInCapture(WId window);
// The window's outer rectangle (with its frame) in Qt's device-independent screen coordinates;
// a null rectangle when the window cannot be measured.
QRect GetNativeWindowRect(WId window);
// True when the window is the one that has the input focus of the desktop.
bool IsForegroundWindow(WId window);
// True when a window drawn with an alpha channel lets what lies below show through: on X11 only while a
// compositing manager runs; without one the window system shows the window's own pixels, which for an
// unpainted see-through window are a still picture of what was below it when it appeared.
bool WindowsCanBeSeenThrough();
// False only when the window system says that the window is gone (another client destroyed it);
// true wherever it cannot tell.
bool NativeWindowExists(WId window);

// Gives a window drawn with the screen's own visual the screen's default colormap. The toolkit makes one
// colormap of its own for each visual and gives it to every window of the process, and screen grabs that
// read each colormap's windows as one area (xwd and its kin) then read a window that lies over another of
// the process out of the one below it, where that one is covered: black. Sharing the root's colormap,
// such windows are read from the screen as it is. Nothing changes for a window of another visual.
void UseScreenColormap(WId window);
// True when a window manager announces itself (EWMH's supporting-window check); without one nothing
// keeps a window that asks to stay on top above the others.
bool WindowManagerRuns();
// The given top-level windows that are there, bottom first as the window system stacks them.
std::vector<WId> InStackingOrder(const std::vector<WId> &windows);

// The part of GetNativeWindowRect that needs no window system: a rectangle in physical pixels on
// a monitor whose top-left corner is `monitorOrigin` and whose scale is `scale`, in Qt's
// coordinates (the origin is kept, distances from it are divided by the scale).
QRect MapPhysicalRectToLogical(const QRect &physical, const QPoint &monitorOrigin, double scale);

} // namespace Platform
