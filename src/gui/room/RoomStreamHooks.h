#pragma once

#include <memory>
#include <string>

class StreamItem;

// What happens beside the room when one of its streams comes, goes or changes. The room runs its own
// upkeep first and then the hooks its owner installed, on the room's thread.
class RoomStreamHooks {
public:
    virtual void OnStreamAdded(const std::shared_ptr<StreamItem> &stream) = 0;
    // While the stream is still among the room's streams; `value` is the core's reason.
    virtual void OnStreamRemoving(const std::string &id, int value) = 0;
    // Once the stream has left them.
    virtual void OnStreamRemoved(const std::string &id) = 0;
    virtual void OnStreamVideoCaptureEnabledChanged(const std::string &id) = 0;
    virtual void OnStreamAudioCaptureEnabledChanged(const std::string &id) = 0;
    virtual void OnStreamPoppedOutChanged(const std::string &id) = 0;
    virtual void OnStreamPublisherChanged(const std::string &id) = 0;

protected:
    ~RoomStreamHooks() = default;
};
