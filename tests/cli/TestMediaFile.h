#pragma once

#include <QString>

// Writes a video of `frames` pictures (a ramp that moves with the frame number) with FFmpeg's MPEG-4
// encoder into the container the file name's extension names; false when FFmpeg refuses.
bool WriteTestVideo(const QString &path, int width, int height, int frames, int frameRate);
