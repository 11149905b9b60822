/*
 * Passes published pictures to registered observers through one process-wide list, which the three
 * public functions share.
 */
#include "Demo/PublishedFrames.h"

#include "Demo/MemberObservers.h"

namespace Corvanta::Demo::PublishedFrames {
namespace {

MemberObservers<const std::string &, const std::shared_ptr<VideoFrameBuffer> &> &All()
{
    static MemberObservers<const std::string &, const std::shared_ptr<VideoFrameBuffer> &> observers;
    return observers;
}

} // namespace

int Add(Observer observer)
{
    return All().Add(std::move(observer));
}

void Remove(int id)
{
    All().Remove(id);
}

void Deliver(const std::string &streamId, const std::shared_ptr<VideoFrameBuffer> &frame)
{
    // The list stays locked while observers run, so an observer that calls Add, Remove or Deliver
    // here would deadlock.
    All().Deliver(streamId, frame);
}

} // namespace Corvanta::Demo::PublishedFrames
