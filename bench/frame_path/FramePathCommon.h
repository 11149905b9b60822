#pragma once

#include <Corvanta/TestPatternSource.h>

#include <QSGRendererInterface>
#include <QString>

class VulkanWindow;

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Our window's frame, stage by stage, per window frame (ms); "wait" is wall time the GUI thread was
// not running in that stage.
struct FrameBreakdown {
    bool measured = false;
    double betweenMs = 0, betweenWaitMs = 0; // from one render call's end to the next one's video intake
    double takeMs = 0;                       // the video renderers take their latest pictures
    double acquireMs = 0, acquireWaitMs = 0; // swap chain, frame and image fences, acquisition, QML scene
    double uploadMs = 0;                     // the video renderers at the frame's image
    double uploadCopyMs = 0;                 // the plane copies' time, summed over every thread that copied
    double copierWaitMs = 0, copierCopyingMs = 0; // the window's wait for those copies; of that, copying itself
    double submitMs = 0, submitWaitMs = 0;   // recording, submission, presentation, beside that wait
    double windowSubmitMs = 0, windowPresentMs = 0; // of that, the window's own submissions and presents
    double windowSubmitCpuMs = 0, windowPresentCpuMs = 0; // and what the GUI thread ran of them
    double rasteriserMs = 0;                 // the software rasteriser's CPU per window frame
    int64_t picturesShown = 0;
    int64_t hostCopies = 0;
    double copiedMBPerFrame = 0;             // written into the planes
    double readMBPerFrame = 0;               // read from the pictures (more where a copy halves them)
};

// What one run of a path measured.
struct PathResult {
    int64_t framesIn = 0;       // pictures the sources delivered
    int64_t framesDrawn = 0;    // pictures uploaded for display (ours) or handed to the sinks (Qt Multimedia)
    int64_t windowFrames = 0;   // renders of the window
    double seconds = 0;
    double pathCpuMs = 0;       // process CPU minus the sources' own picture generation
    double rasteriserCpuMs = 0; // of that, the software rasteriser's threads (a GPU's work on real hardware)
    std::vector<double> latenciesMs;
    FrameBreakdown breakdown;
};

// Where the measurement starts and stops, and the CPU the sources spend making pictures.
class Measurement {
public:
    void Start();
    void Stop(PathResult &result);
    bool Running() const { return running; }
    // Called on a source's thread at the start and end of each delivery.
    void DeliveryStarted(int64_t &threadCpuAtLastEnd);
    void DeliveryEnded(int64_t &threadCpuAtLastEnd);

private:
    std::atomic<bool> running = false;
    std::atomic<int64_t> generationNs = 0;
    int64_t processCpuAtStart = 0;
    int64_t rasteriserCpuAtStart = 0;
    int64_t wallAtStart = 0;
};

// The benchmark's 1920×1080 window on the grid scene, shown, once its scene has loaded (or 30 s passed).
std::unique_ptr<VulkanWindow> OpenGridWindow();
// Runs the event loop for that long.
void Wait(double seconds);
// Warms up for `warmupSeconds` and until the window has shown a few frames (its first ones make
// pipelines and fault in fresh memory, which a loaded machine can stretch past the warm-up), measures,
// then stops the sources and fills in the counters.
void MeasureRun(Measurement &measurement, std::vector<std::unique_ptr<Corvanta::TestPatternSource>> &sources,
                double warmupSeconds, double seconds, PathResult &result, const std::atomic<int64_t> &framesIn,
                const int64_t &framesDrawn, const int64_t &windowFrames, const int64_t &framesSeen);

int64_t ProcessCpuNs();
// CPU of the process's software-rasteriser threads (Mesa's "llvmpipe-N"); 0 on a GPU.
int64_t RasteriserCpuNs();
int64_t ThreadCpuNs();
int64_t SteadyNs();

struct Config {
    QString name;
    Corvanta::TestPatternSettings settings;
    int streams = 1;
};

PathResult RunOurPath(const Config &config, double warmupSeconds, double seconds);
// Qt Multimedia's window on `api`. The process's default would not do: Qt WebEngine, loaded with the
// client's library, makes OpenGL the default as the application starts.
PathResult RunQtMultimediaPath(const Config &config, QSGRendererInterface::GraphicsApi api, double warmupSeconds,
                               double seconds);
// Our path into whole stream tiles with their overlays.
PathResult RunTilePath(const Config &config, double warmupSeconds, double seconds);
