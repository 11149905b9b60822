#pragma once

#include <QPalette>

class QQuickWindow;

// The client's dark look as a palette, for what draws with the toolkit's own styles instead of the
// design system: the file pickers (Qt Quick's and the widget one) and any plain control. The colours are
// the design system's (Colors.qml).
QPalette ClientPalette();

// Qt Quick's controls, and its file dialog among them, take their colours from their window's palette,
// not from the application's: every Qt Quick window of the client gets the client's.
void ApplyClientPalette(QQuickWindow &window);
