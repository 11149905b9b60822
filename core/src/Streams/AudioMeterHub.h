#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Corvanta {

// The audio level meters of all streams, measured on a core thread of their own: every subscriber of
// a stream is called there with one level per channel and the meter's floor and top in decibels.
class AudioMeterHub {
public:
    using Callback = std::function<void(const std::vector<double> &levels, double floor, double top)>;

    static AudioMeterHub &Instance();
    ~AudioMeterHub();

    // An empty stream id is refused with an empty subscription id.
    std::string Subscribe(const std::string &streamId, Callback callback);
    void Unsubscribe(const std::string &streamId, const std::string &subscriptionId);
    // Hands these levels to the stream's subscribers on the calling thread.
    void Deliver(const std::string &streamId, const std::vector<double> &levels, double floor, double top);
    // Whether the meter thread measures by itself; tests turn it off to deliver levels of their own.
    void SetMetering(bool on);

private:
    struct Subscription {
        std::string streamId;
        Callback callback;
    };
    AudioMeterHub() = default;
    void Run();
    // Ends the meter thread for good; it runs no callback afterwards.
    void Stop();
    std::vector<Callback> CallbacksOf(const std::string &streamId) const;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<std::string, Subscription> subscriptions;
    uint64_t nextId = 1;
    bool metering = true;
    bool stopping = false;
    std::thread thread;
};

} // namespace Corvanta
