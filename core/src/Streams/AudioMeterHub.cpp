#include "Streams/AudioMeterHub.h"

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <set>

namespace Corvanta {
namespace {

constexpr double MeterFloor = -60.0;
constexpr double MeterTop = 0.0;
constexpr auto MeterInterval = std::chrono::milliseconds(50);

// A speech-like stereo level that wanders between the floor and the top, different per stream.
std::vector<double> SimulatedLevels(const std::string &streamId, int64_t tick)
{
    const double seed = static_cast<double>(std::hash<std::string>()(streamId) % 97);
    std::vector<double> levels;
    for (int channel = 0; channel < 2; ++channel) {
        const double phase = static_cast<double>(tick) * 0.23 + seed + channel * 0.7;
        const double swing = 0.5 + 0.5 * std::sin(phase) * std::cos(phase * 0.37);
        levels.push_back(MeterFloor + (MeterTop - MeterFloor) * (0.35 + 0.55 * swing));
    }
    return levels;
}

} // namespace

AudioMeterHub &AudioMeterHub::Instance()
{
    // Lives until the process ends: meter callbacks may still be unsubscribed from static destructors.
    static auto *hub = new AudioMeterHub();
    return *hub;
}

AudioMeterHub::~AudioMeterHub()
{
    Stop();
}

void AudioMeterHub::Stop()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
        thread.join();
}

std::string AudioMeterHub::Subscribe(const std::string &streamId, Callback callback)
{
    if (streamId.empty() || !callback)
        return {};
    std::lock_guard lock(mutex);
    const std::string id = "meter-" + std::to_string(nextId++);
    subscriptions[id] = Subscription{streamId, std::move(callback)};
    if (!thread.joinable() && !stopping) {
        thread = std::thread([this] { Run(); });
        // The hub outlives the application, but its subscribers are views and controllers of the
        // application: the meters stop with it, before the process's static objects are destroyed.
        qAddPostRoutine([] { Instance().Stop(); });
    }
    return id;
}

void AudioMeterHub::Unsubscribe(const std::string &streamId, const std::string &subscriptionId)
{
    std::lock_guard lock(mutex);
    const auto it = subscriptions.find(subscriptionId);
    if (it != subscriptions.end() && it->second.streamId == streamId)
        subscriptions.erase(it);
}

std::vector<AudioMeterHub::Callback> AudioMeterHub::CallbacksOf(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    std::vector<Callback> callbacks;
    for (const auto &[id, subscription] : subscriptions)
        if (subscription.streamId == streamId)
            callbacks.push_back(subscription.callback);
    return callbacks;
}

void AudioMeterHub::Deliver(const std::string &streamId, const std::vector<double> &levels, double floor, double top)
{
    // Called outside the lock: a subscriber may unsubscribe from within its callback.
    for (const auto &callback : CallbacksOf(streamId))
        callback(levels, floor, top);
}

void AudioMeterHub::SetMetering(bool on)
{
    std::lock_guard lock(mutex);
    metering = on;
}

void AudioMeterHub::Run()
{
    for (int64_t tick = 0;; ++tick) {
        std::set<std::string> streams;
        {
            std::unique_lock lock(mutex);
            if (wake.wait_for(lock, MeterInterval, [this] { return stopping; }))
                return;
            if (!metering)
                continue;
            for (const auto &[id, subscription] : subscriptions)
                streams.insert(subscription.streamId);
        }
        for (const auto &streamId : streams)
            Deliver(streamId, SimulatedLevels(streamId, tick), MeterFloor, MeterTop);
    }
}

} // namespace Corvanta
