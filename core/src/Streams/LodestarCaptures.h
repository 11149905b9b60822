#pragma once

#include "Corvanta/LodestarStreamSettings.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Room/CoreTaskThread.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta {

class TestPatternSource;

// The editing application's side of the dialogs' previews: one capture per stream id, fed with the
// source's test pattern, and the two metadata observers of each capture. Reports run on a core thread
// of their own, under the lock, so that once a Stop has returned no report of that observer is running.
class LodestarCaptures {
public:
    static LodestarCaptures &Instance();

    // Discovery keeps the application's last report here; the look-up asks the application only
    // while no discovery has reported.
    void RememberSources(const std::vector<LodestarSourceInfo> &sources);
    std::optional<LodestarSourceInfo> FindSource(const std::string &sourceId);

    bool Start(const std::string &streamId, const LodestarStreamParameters &parameters);
    // True when a capture of the editing application ran under the id.
    bool End(const std::string &streamId);

    void ObserveSource(const std::string &streamId, OutgoingStreamManager::LodestarMetadataCallback callback);
    void ObserveFrames(const std::string &streamId, OutgoingStreamManager::LodestarMetadataCallback callback);
    void StopObserving(const std::string &streamId, bool frames);

private:
    struct Capture {
        LodestarStreamParameters parameters;
        LodestarSourceInfo source;
        std::shared_ptr<TestPatternSource> pattern;
    };
    using Observers = std::map<std::string, OutgoingStreamManager::LodestarMetadataCallback>;

    LodestarCaptures() = default;
    void Report(const std::string &streamId, bool frames);
    static LodestarMetadata FrameMetadataOf(const Capture &capture);

    std::mutex mutex;
    std::optional<std::vector<LodestarSourceInfo>> lastReport;
    std::map<std::string, Capture> captures;
    Observers sourceObservers;
    Observers frameObservers;
    CoreTaskThread thread;
};

} // namespace Corvanta
