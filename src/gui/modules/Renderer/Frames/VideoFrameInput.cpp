/*
 * Lets in the pictures of the bound feed and sends each one either straight to the render intake
 * or to the queue of those that need conversion first. The binding mutex makes a change of feed a
 * clean cut between old and new pictures.
 */
#include "VideoFrameInput.h"

#include "modules/Renderer/Frames/RenderIntake.h"

#include "Corvanta/VideoFrameBuffer.h"

VideoFrameInput::VideoFrameInput(std::shared_ptr<RenderIntake> intake, ConversionTest needsConversion)
    : intake(std::move(intake)), needsConversion(needsConversion)
{
}

void VideoFrameInput::Push(const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture)
{
    if (picture)
        Route(picture);
}

void VideoFrameInput::TakePicture(const MediaFeed &feed, const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture)
{
    if (!picture)
        return;
    // Held while the picture is routed, so that a Bind to another feed returns only once none of this
    // one is on its way in.
    std::lock_guard lock(bindingMutex);
    if (&feed == boundFeed)
        Route(picture);
}

void VideoFrameInput::Route(const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture)
{
    if (!open)
        return;
    // The test may be empty, so it is checked before it is called.
    if (testingColour && needsConversion && needsConversion(*picture)) {
        toConvert.Push(picture);
        return;
    }
    intake->Put({picture, picture->GetBitDepth(), picture->GetColorCharacteristics()});
}

void VideoFrameInput::Bind(const MediaFeed *feed)
{
    std::lock_guard lock(bindingMutex);
    boundFeed = feed;
    // TryPop, because Pop would wait on an empty queue. Together with the cleared intake, this
    // drops what the previous feed left waiting.
    while (toConvert.TryPop()) {
    }
    intake->Clear();
}

void VideoFrameInput::PictureAnnounced(const MediaFeed &feed,
                                       const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture)
{
    {
        std::lock_guard lock(bindingMutex);
        if (&feed != boundFeed)
            return;
    }
    // Called after the lock is released, so the listener may call Bind.
    if (announced)
        announced(picture);
}

void VideoFrameInput::Close()
{
    announced = {};
    // Empties the queue and wakes a thread waiting in Pop, which then gets nothing.
    toConvert.Close();
}
