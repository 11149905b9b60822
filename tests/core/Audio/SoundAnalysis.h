#pragma once

#include <cstdint>
#include <vector>

// Measures of recorded sound, of our own so that they owe nothing to the code under test: one channel
// of interleaved 16-bit samples at a given rate.
namespace SoundAnalysis {

std::vector<double> Channel(const std::vector<int16_t> &interleaved, int channels, int channel);
// The frequency of a single tone by its rising zero crossings, in Hz; 0 without two of them.
double ToneFrequency(const std::vector<double> &samples, int sampleRate);
// The strength of one frequency (Goertzel's algorithm) as the amplitude of a sine of it, 0 to 1.
double AmplitudeAt(const std::vector<double> &samples, int sampleRate, double frequency);
// The peak in decibels of full scale; -inf for silence.
double PeakDb(const std::vector<double> &samples);
// First and last sample louder than the threshold (dBFS); -1 and -1 without any.
struct Span {
    int64_t first = -1;
    int64_t last = -1;
};
Span AudibleSpan(const std::vector<double> &samples, double thresholdDb);

} // namespace SoundAnalysis
