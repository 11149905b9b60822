#pragma once

namespace Corvanta {

class StreamCapture;

// The level a capture feeds into its stream: a file's capture keeps it on the file's timeline; any
// other capture holds it itself (1 until set). Any thread may call.
float GetCaptureVolume(const StreamCapture &capture);
void SetCaptureVolume(StreamCapture &capture, float volume);

} // namespace Corvanta
