#include "Video/FrameMemory.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <vector>

namespace Corvanta::Video {
namespace {

// The block's size sits in front of the picture; the header keeps the picture aligned.
constexpr size_t HeaderSize = 64;
constexpr size_t MaxKeptBytes = size_t(256) << 20;

struct Pool {
    std::mutex mutex;
    std::map<size_t, std::vector<uint8_t *>> freeBlocks;
    size_t keptBytes = 0;
};

Pool &GetPool()
{
    // Never destroyed: a capture thread may still take or return a picture while static objects go
    // away at exit.
    static auto *pool = new Pool;
    return *pool;
}

} // namespace

uint8_t *AllocateFrameMemory(size_t size)
{
    Pool &pool = GetPool();
    {
        std::lock_guard lock(pool.mutex);
        auto it = pool.freeBlocks.find(size);
        if (it != pool.freeBlocks.end() && !it->second.empty()) {
            uint8_t *block = it->second.back();
            it->second.pop_back();
            pool.keptBytes -= size;
            return block + HeaderSize;
        }
    }
    const size_t total = (HeaderSize + size + 63) / 64 * 64;
    auto *block = static_cast<uint8_t *>(std::aligned_alloc(64, total));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<size_t *>(block) = size;
    return block + HeaderSize;
}

void ReleaseFrameMemory(uint8_t *memory)
{
    if (!memory)
        return;
    uint8_t *block = memory - HeaderSize;
    const size_t size = *reinterpret_cast<size_t *>(block);
    Pool &pool = GetPool();
    {
        std::lock_guard lock(pool.mutex);
        if (pool.keptBytes + size <= MaxKeptBytes) {
            pool.freeBlocks[size].push_back(block);
            pool.keptBytes += size;
            return;
        }
    }
    std::free(block);
}

} // namespace Corvanta::Video
