#pragma once

#include <QString>

// What a made-up media file holds: its picture size, frame rate (a fraction, so that 29.97 is exact),
// a 10-bit 4:2:2 (4:4:4 with `fullChroma`) or 8-bit 4:2:0 picture, and an audio track when `channels` is
// above 0: a sine tone of `toneHz` at `toneAmplitude` of full scale on every channel, or silence without
// a tone.
struct ProbeTestMedia {
    int width = 640;
    int height = 360;
    int rateNumerator = 24;
    int rateDenominator = 1;
    bool tenBit422 = false;
    int sampleRate = 48000;
    int channels = 0;
    int pictures = 6;
    int soundMs = 250;
    double toneHz = 0;
    double toneAmplitude = 0.5;
    bool fullChroma = false;
};

// Writes flat pictures and the sound with FFmpeg's lossless encoders into a Matroska file; false when
// FFmpeg refuses.
bool WriteProbeTestMedia(const QString &path, const ProbeTestMedia &media);
