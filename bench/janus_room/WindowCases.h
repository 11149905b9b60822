#pragma once

#include <QString>

#include <optional>

class SoundServer;

namespace JanusRoomBench {
struct PushTimes;
}

// The client window in a real room, beside a browser member: `Corvanta record --layout grid` (the real
// program, on an Xvfb screen of its own), a member's `Corvanta` signed in and in the room with the grid
// layout (on a screen of its own too) and a headless Chromium page on the Janus project's janus.js,
// each receiving the same feeds in turn, and record mode in stand-by before any participant's camera
// is there, beside the same page in stand-by (every feed's video held by the server, their sound
// played), with where record mode's stand-by CPU goes, by its threads' names.
namespace WindowCases {

struct Options {
    double seconds = 8;
    int receiverCores = 8;
    // Record mode in stand-by, and the browser page in stand-by beside it.
    bool standBy = true;
    bool grid = true;
    // A member's Grid Room: the client signed in and in the room, with the grid layout.
    bool member = true;
    bool browser = true;
    QString timesPath;
    JanusRoomBench::PushTimes *times = nullptr;
    // Where each receiver's standard error and a screenshot of record mode after each measurement go;
    // none without.
    QString logs;
    // The receivers' speaker (its null sink), recorded after stand-by to show that the sound plays;
    // none: nothing is recorded.
    SoundServer *sound = nullptr;
};

// What the run found, for the targets printed at its end.
struct Summary {
    std::optional<double> nineAt720MinimumFps;
    std::optional<double> worstRatio;
    std::optional<double> memberNineAt720MinimumFps;
    std::optional<double> worstMemberRatio;
    std::optional<double> worstStandByPercent;
    // The browser page's stand-by in that case.
    std::optional<double> worstStandByBrowserPercent;
};

// Prints how the cores are shared; call once, before the cases.
void PrintSetUp(const Options &options);
void RunCase(int publishers, int height, const Options &options, Summary &summary);
void PrintTargets(const Summary &summary, const Options &options);

} // namespace WindowCases
