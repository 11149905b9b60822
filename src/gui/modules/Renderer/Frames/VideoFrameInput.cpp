#include "VideoFrameInput.h"

void VideoFrameInput::PushFrom(const void *source, std::shared_ptr<Corvanta::VideoFrameBuffer> frame)
{
    std::lock_guard lock(bindingMutex);
    if (source == boundSource)
        queue.Push(std::move(frame));
}

void VideoFrameInput::Bind(const void *source)
{
    std::lock_guard lock(bindingMutex);
    boundSource = source;
    while (queue.TryPop()) {
    }
}
