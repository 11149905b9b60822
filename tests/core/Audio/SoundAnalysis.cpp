/*
 * Measures recorded sound for the tests. Channel turns one channel of interleaved 16-bit samples
 * into doubles from -1 to just under 1, and the other functions work on such a list. They keep no
 * state, and each has a defined result for an empty list.
 */
#include "SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SoundAnalysis {

std::vector<double> Channel(const std::vector<int16_t> &interleaved, int channels, int channel)
{
    std::vector<double> samples;
    // Steps a whole frame at a time: channel 1 of 2 reads indexes 1, 3, 5. With zero channels the
    // loop would never advance.
    for (size_t i = size_t(channel); i < interleaved.size(); i += size_t(channels))
        samples.push_back(interleaved[i] / 32768.0);
    return samples;
}

double ToneFrequency(const std::vector<double> &samples, int sampleRate)
{
    // Between the first and the last rising crossing lie whole periods; the crossings are placed
    // between samples by linear interpolation.
    double first = -1.0, last = -1.0;
    int64_t crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0 && samples[i] >= 0.0) {
            // -0.25 followed by 0.75 crosses a quarter of the way from sample i - 1 to sample i.
            // The divisor is never zero, as the first value is negative and the second is not.
            const double at = double(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    // Eleven crossings enclose ten periods; spread over 1000 samples at 48000 Hz they give 480 Hz.
    return crossings < 2 ? 0.0 : double(crossings - 1) * sampleRate / (last - first);
}

double AmplitudeAt(const std::vector<double> &samples, int sampleRate, double frequency)
{
    if (samples.empty())
        return 0.0;
    const double omega = 2.0 * M_PI * frequency / sampleRate;
    const double coefficient = 2.0 * std::cos(omega);
    double previous = 0.0, beforePrevious = 0.0;
    for (const double sample : samples) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // Rounding can leave a tiny negative power, which would make the square root NaN.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / double(samples.size());
}

double PeakDb(const std::vector<double> &samples)
{
    double peak = 0.0;
    for (const double sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak > 0.0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

Span AudibleSpan(const std::vector<double> &samples, double thresholdDb)
{
    const double threshold = std::pow(10.0, thresholdDb / 20.0);
    Span span;
    for (size_t i = 0; i < samples.size(); ++i) {
        // A sample exactly at the threshold does not count: at -20 dB that is 0.1.
        if (std::abs(samples[i]) <= threshold)
            continue;
        if (span.first < 0)
            span.first = int64_t(i);
        span.last = int64_t(i);
    }
    return span;
}

} // namespace SoundAnalysis
