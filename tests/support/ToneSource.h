/*
 * Generates mono 16-bit sine blocks on a worker thread and hands each to the sink until Stop,
 * which returns only after that thread has ended.
 */
#pragma once

#include "Streams/AudioBlock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

// A 440 Hz tone in 20 ms blocks, paced as a microphone delivers them, on a thread of its own.
class ToneSource : public Corvanta::AudioSource {
public:
    static constexpr int Rate = 48000;
    ~ToneSource() override { Stop(); }
    void Start(Corvanta::AudioBlockSink sink) override
    {
        running = true;
        // Assigning over a thread that is still joinable ends the program, so a second Start needs
        // a Stop first.
        thread = std::thread([this, sink = std::move(sink)] {
            constexpr int BlockFrames = Rate / 50;
            auto due = std::chrono::steady_clock::now();
            for (int64_t block = 0; running; ++block) {
                Corvanta::AudioBlock pcm;
                pcm.sampleRate = Rate;
                pcm.channels = 1;
                pcm.timestampUs = block * 20000;
                pcm.samples.resize(BlockFrames);
                for (int i = 0; i < BlockFrames; ++i)
                    pcm.samples[size_t(i)] = int16_t(12000 * std::sin(2 * M_PI * 440.0 * double(block * BlockFrames + i) / Rate));
                sink(pcm);
                // Advancing a fixed due time, instead of sleeping 20 ms after each block, keeps
                // the time spent in the sink from adding up as drift.
                due += std::chrono::milliseconds(20);
                std::this_thread::sleep_until(due);
            }
        });
    }
    void Stop() override
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

private:
    std::atomic<bool> running = false;
    std::thread thread;
};
