#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>

// What a stream's received sound is, as its media feed last heard it: the channel layout (-1 before any
// sound), the sample format (1 once sound came, 16-bit signed) and the sample rate. Described and
// announced on the stream item's thread, read on any.
class StreamSoundFormat : public QObject {
    Q_OBJECT
public:
    int32_t GetChannelLayout() const { return channelLayout; }
    int32_t GetSampleFormat() const { return sampleFormat; }
    int32_t GetSampleRate() const { return sampleRate; }
    // Sound came with this layout and rate; each value announced when it changed.
    void Describe(int32_t layout, int32_t rate);

signals:
    void ChannelLayoutChanged();
    void SampleFormatChanged();
    void SampleRateChanged();

private:
    std::atomic<int32_t> channelLayout = -1;
    std::atomic<int32_t> sampleFormat = 0;
    std::atomic<int32_t> sampleRate = 0;
};
