/*
 * Keeps the newest audio meter levels of one outgoing stream for a test to poll, with helpers to
 * compare and print them. The subscription lasts as long as the object, and a mutex guards what
 * the callback writes and the getters copy out.
 */
#pragma once

#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/VideoRoom.h>

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The levels a stream's meter reported last, from the core's threads.
class MeterReadings {
public:
    explicit MeterReadings(const std::string &streamId) : streamId(streamId)
    {
        subscription = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->SubscribeToAudioMeter(
            streamId, [this](const std::vector<double> &levels, double, double) {
                std::lock_guard lock(mutex);
                latest = levels;
                ++reports;
            });
    }
    ~MeterReadings()
    {
        Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->UnsubscribeFromAudioMeter(streamId, subscription);
    }
    std::vector<double> Latest() const
    {
        std::lock_guard lock(mutex);
        return latest;
    }
    // Grows with each report even if the levels stay the same, so a rising count tells new
    // readings from old ones.
    int64_t Reports() const
    {
        std::lock_guard lock(mutex);
        return reports;
    }

private:
    const std::string streamId;
    std::string subscription;
    mutable std::mutex mutex;
    std::vector<double> latest;
    int64_t reports = 0;
};

// An empty list counts as not near: all_of alone is true for it, and a check made before the first
// report would pass.
inline bool AllNear(const std::vector<double> &levels, double level, double tolerance)
{
    return !levels.empty() &&
           std::all_of(levels.begin(), levels.end(), [&](double each) { return std::abs(each - level) <= tolerance; });
}

inline QByteArray Describe(const std::vector<double> &levels)
{
    QStringList texts;
    for (const double level : levels)
        texts << QString::number(level, 'f', 1);
    return ("[" + texts.join(", ") + "]").toUtf8();
}
