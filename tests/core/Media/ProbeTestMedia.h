#pragma once

#include <QString>

// What a made-up media file holds: its picture size, frame rate (a fraction, so that 29.97 is exact),
// a 10-bit 4:2:2 or 8-bit 4:2:0 picture, and an audio track when `channels` is above 0.
struct ProbeTestMedia {
    int width = 640;
    int height = 360;
    int rateNumerator = 24;
    int rateDenominator = 1;
    bool tenBit422 = false;
    int sampleRate = 48000;
    int channels = 0;
};

// Writes a few flat pictures (and silence) with FFmpeg's lossless encoders into a Matroska file;
// false when FFmpeg refuses.
bool WriteProbeTestMedia(const QString &path, const ProbeTestMedia &media);
