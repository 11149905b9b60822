#pragma once

namespace Corvanta {

class StreamCapture;

// How loud a capture's source goes into its stream, as a volume position from 0 to 1
// (AudioUtils::ConvertVolumePositionToGain): the stream's meter, its members and, for a file, its own
// speaker all hear the source at that level. A file's capture keeps it on the file's timeline; any
// other capture holds it itself, at the default position until set. Any thread may call.
float GetCaptureVolume(const StreamCapture &capture);
void SetCaptureVolume(StreamCapture &capture, float volume);

} // namespace Corvanta
