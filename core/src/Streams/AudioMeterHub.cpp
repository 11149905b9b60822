/*
 * Keeps a table of subscriptions and, beside it, one sound state per watched stream, counted by
 * its subscriptions. Threads that carry sound enter through Measure, which updates the stream's
 * meter under the lock and hands out the finished levels once the lock is released. In the
 * process's hub, a thread started by the first subscription looks for streams that have fallen
 * silent and reports them through the same delivery path. One mutex guards the maps and flags; the
 * watched count is also read without it, to leave early.
 */
#include "Streams/AudioMeterHub.h"

#include "Streams/AudioBlock.h"

#include <QCoreApplication>

namespace Corvanta {
namespace {

constexpr auto MeterInterval = std::chrono::milliseconds(50);

} // namespace

AudioMeterHub &AudioMeterHub::Instance()
{
    // Lives until the process ends: meter callbacks may still be unsubscribed from static destructors.
    static auto *hub = new AudioMeterHub(true);
    return *hub;
}

AudioMeterHub::AudioMeterHub(bool reportsQuietStreams) : reportsQuietStreams(reportsQuietStreams) {}

AudioMeterHub::~AudioMeterHub()
{
    Stop();
}

void AudioMeterHub::Stop()
{
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so the meter thread cannot miss it between testing the flag and
        // going to sleep.
        stopping = true;
    }
    wake.notify_all();
    // A thread cannot join itself, and a second Stop finds nothing left to join.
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
    // The first subscription creates the stream's state; later ones only raise its count, so two
    // meters on one stream share one measurement.
    ++sounds[streamId].subscriptions;
    watched = sounds.size();
    if (reportsQuietStreams && !thread.joinable() && !stopping) {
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
    // An id paired with another stream removes nothing, which keeps each stream's count equal to
    // its subscriptions.
    if (it == subscriptions.end() || it->second.streamId != streamId)
        return;
    subscriptions.erase(it);
    if (const auto sound = sounds.find(streamId); sound != sounds.end() && --sound->second.subscriptions <= 0)
        sounds.erase(sound);
    watched = sounds.size();
}

bool AudioMeterHub::Watches(const std::string &streamId) const
{
    if (watched == 0)
        return false;
    std::lock_guard lock(mutex);
    return metering && sounds.count(streamId) > 0;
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

void AudioMeterHub::Measure(const std::string &streamId, const AudioBlock &block)
{
    if (watched == 0)
        return;
    // One block can complete several metering intervals or none, hence a list of level sets.
    std::vector<std::vector<double>> completed;
    {
        std::lock_guard lock(mutex);
        // Unwatched streams cost one look-up per block.
        const auto it = sounds.find(streamId);
        if (!metering || it == sounds.end())
            return;
        StreamSound &sound = it->second;
        sound.lastSound = Clock::now();
        sound.measured = true;
        sound.reportedNone = false;
        completed = sound.meter.Add(block);
    }
    for (const auto &levels : completed)
        Deliver(streamId, levels, AudioPeakMeter::Floor, AudioPeakMeter::Top);
}

void AudioMeterHub::ReportNoSound(const std::string &streamId)
{
    if (watched == 0)
        return;
    {
        std::lock_guard lock(mutex);
        const auto it = sounds.find(streamId);
        if (!metering || it == sounds.end())
            return;
        StreamSound &sound = it->second;
        sound.measured = true;
        // Further calls deliver nothing until Measure clears the flag or metering is switched off.
        if (sound.reportedNone)
            return;
        sound.reportedNone = true;
        sound.meter.Reset();
    }
    Deliver(streamId, {}, AudioPeakMeter::Floor, AudioPeakMeter::Top);
}

void AudioMeterHub::ReportQuietStreams(Clock::time_point now)
{
    // The ids are gathered first because ReportNoSound takes the same mutex, which is not
    // recursive.
    std::vector<std::string> quiet;
    {
        std::lock_guard lock(mutex);
        for (const auto &[streamId, sound] : sounds)
            if (sound.measured && !sound.reportedNone && now - sound.lastSound > QuietAfter)
                quiet.push_back(streamId);
    }
    for (const auto &streamId : quiet)
        ReportNoSound(streamId);
}

void AudioMeterHub::SetMetering(bool on)
{
    std::lock_guard lock(mutex);
    metering = on;
    // Only the subscription counts survive, since Unsubscribe relies on them. With measured false
    // again, no stream counts as quiet until new sound arrives.
    if (!on)
        for (auto &[streamId, sound] : sounds)
            sound = StreamSound{sound.subscriptions};
}

void AudioMeterHub::Run()
{
    for (;;) {
        {
            std::unique_lock lock(mutex);
            // True only once stopping is set; a timeout gives false and leads on to the check
            // below, made with the lock released.
            if (wake.wait_for(lock, MeterInterval, [this] { return stopping; }))
                return;
        }
        ReportQuietStreams(Clock::now());
    }
}

} // namespace Corvanta
