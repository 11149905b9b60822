#pragma once

#include <Corvanta/TestPatternSource.h>

#include "Streams/AudioBlock.h"
#include "Streams/PublishedMedia.h"

#include <cstdint>
#include <memory>

// A test picture of that size and rate as a stream to publish, with the sound given (none without):
// what tests and benchmarks publish where a member would play a file or show a camera.
inline std::shared_ptr<Corvanta::PublishedMedia> TestPatternMedia(int width, int height, int frameRate,
                                                                  std::shared_ptr<Corvanta::AudioSource> sound = {})
{
    Corvanta::TestPatternSettings pattern;
    pattern.width = width;
    pattern.height = height;
    pattern.frameRate = frameRate;
    auto source = std::make_shared<Corvanta::TestPatternSource>(pattern);
    auto next = std::make_shared<int64_t>(0);
    return std::make_shared<Corvanta::PublishedMedia>([source, next] { return source->MakeFrame(++*next); },
                                                      pattern.frameRate, std::move(sound));
}
