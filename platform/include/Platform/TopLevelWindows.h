#pragma once

#include <QString>
#include <QWindow>

#include <vector>

namespace Platform {

// One shown top-level window of another program, as the application integrations look for them.
struct WindowRecord {
    // The executable of the window's process (its full path); empty when the window names no process.
    QString imagePath;
    QString title;
    WId window = 0;
};

// The shown top-level windows of other programs, topmost first. Windows of this process, and windows
// without a title, are left out; empty without a window system.
std::vector<WindowRecord> TopLevelWindows();

} // namespace Platform
