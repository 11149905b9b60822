/*
 * Keeps a process-wide list of window ids to exclude from capture, guarded by a mutex.
 */
#include "Corvanta/CaptureExclusion.h"

#include <algorithm>

namespace Corvanta {

CaptureExclusion &CaptureExclusion::Instance()
{
    static CaptureExclusion instance;
    return instance;
}

void CaptureExclusion::Add(uint64_t window)
{
    // Zero is not accepted as a window id, and a repeated id is stored once, so one Remove is
    // enough.
    if (window == 0)
        return;
    std::lock_guard lock(mutex);
    if (std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.push_back(window);
}

void CaptureExclusion::Remove(uint64_t window)
{
    std::lock_guard lock(mutex);
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

bool CaptureExclusion::Contains(uint64_t window) const
{
    std::lock_guard lock(mutex);
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Returns a copy, which callers can walk without holding the lock.
std::vector<uint64_t> CaptureExclusion::GetWindows() const
{
    std::lock_guard lock(mutex);
    return windows;
}

} // namespace Corvanta
