#pragma once

#include "Streams/AudioPeakMeter.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Corvanta {

struct AudioBlock;

// The audio level meters of all streams. Levels come from each stream's own sound: the peak of every
// channel over each 50 ms of it, delivered to the stream's subscribers on the thread that carried the
// sound, with the meter's floor and top in decibels. A stream that carries no sound (its audio is
// switched off, or its sound stopped arriving) is reported once with no levels at all.
class AudioMeterHub {
public:
    using Callback = std::function<void(const std::vector<double> &levels, double floor, double top)>;
    using Clock = std::chrono::steady_clock;
    // How long a stream's sound may pause before its meter reports none.
    static constexpr auto QuietAfter = std::chrono::milliseconds(300);

    static AudioMeterHub &Instance();
    // The process's hub reports quiet streams from a thread of its own; another (a test's) only when
    // told, through ReportQuietStreams.
    explicit AudioMeterHub(bool reportsQuietStreams = false);
    ~AudioMeterHub();

    // An empty stream id is refused with an empty subscription id.
    std::string Subscribe(const std::string &streamId, Callback callback);
    void Unsubscribe(const std::string &streamId, const std::string &subscriptionId);
    // Hands these levels to the stream's subscribers on the calling thread.
    void Deliver(const std::string &streamId, const std::vector<double> &levels, double floor, double top);
    // Whether a meter shows the stream: the sound of a stream nobody watches is not measured.
    bool Watches(const std::string &streamId) const;
    // The stream's next sound.
    void Measure(const std::string &streamId, const AudioBlock &block);
    // The stream carries no sound now (its audio was switched off).
    void ReportNoSound(const std::string &streamId);
    // Reports, as carrying no sound, each stream whose sound last arrived more than QuietAfter before
    // `now`; the meter thread does so every 50 ms.
    void ReportQuietStreams(Clock::time_point now);
    // Whether the meters measure; tests turn it off to deliver levels of their own.
    void SetMetering(bool on);

private:
    struct Subscription {
        std::string streamId;
        Callback callback;
    };
    // Each watched stream's, from its first subscription to its last one's end.
    struct StreamSound {
        int subscriptions = 0;
        AudioPeakMeter meter;
        Clock::time_point lastSound;
        // Whether sound, or its absence, was measured since the stream was first watched.
        bool measured = false;
        bool reportedNone = false;
    };
    void Run();
    // Ends the meter thread for good; it runs no callback afterwards.
    void Stop();
    std::vector<Callback> CallbacksOf(const std::string &streamId) const;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<std::string, Subscription> subscriptions;
    std::map<std::string, StreamSound> sounds;
    // How many streams are watched: none, and the streams' sound is not looked at.
    std::atomic<size_t> watched = 0;
    uint64_t nextId = 1;
    const bool reportsQuietStreams;
    bool metering = true;
    bool stopping = false;
    std::thread thread;
};

} // namespace Corvanta
