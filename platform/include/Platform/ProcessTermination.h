#pragma once

#include <QString>

#include <chrono>

namespace Platform {

// Ends every process of the current user whose executable is the file at `executablePath` (after
// symbolic links are resolved), and no other: a process merely named like it, another user's, or
// this one is left alone. Each is asked to quit (SIGTERM) so that it can save its state; those still
// running after `grace` are killed. Returns how many processes were asked to end.
int EndProcessesOfExecutable(const QString &executablePath, std::chrono::milliseconds grace);

} // namespace Platform
