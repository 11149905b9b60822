#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace Corvanta {

// The windows that screen captures leave out, by native window id (the X window on this platform):
// the area of an opaque one is blanked in every captured picture while it is shown. Any thread.
class CaptureExclusion {
public:
    static CaptureExclusion &Instance();

    void Add(uint64_t window);
    void Remove(uint64_t window);
    bool Contains(uint64_t window) const;
    std::vector<uint64_t> GetWindows() const;

private:
    mutable std::mutex mutex;
    std::vector<uint64_t> windows;
};

} // namespace Corvanta
