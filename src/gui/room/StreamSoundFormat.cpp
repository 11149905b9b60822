/*
 * Stores the layout, format and rate in turn, announcing a value only when the exchange returns a
 * different old one.
 */
#include "StreamSoundFormat.h"

void StreamSoundFormat::Describe(int32_t layout, int32_t rate)
{
    if (channelLayout.exchange(layout) != layout)
        emit ChannelLayoutChanged();
    if (sampleFormat.exchange(1) != 1)
        emit SampleFormatChanged();
    if (sampleRate.exchange(rate) != rate)
        emit SampleRateChanged();
}
