/*
 * Splits the window's frames into consecutive stages and averages them over the measured run. Each
 * frame passes through takeStart, takeEnd, renderStart, renderEnd and frameEnd in that order, and
 * FrameEnded adds the gaps to the totals. Picture latencies run beside this: PictureSent stores a
 * stamp, PictureTaken moves it to the current frame, and FrameEnded turns it into a latency. Fill
 * is meant for the end of the run, while the window still exists.
 */
#include "FrameStages.h"

#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

// The CPU half belongs to the calling thread, so both stamps of a stage must be taken on the same
// thread for their difference to mean anything.
FrameStages::Stamp FrameStages::Now()
{
    return {SteadyNs(), ThreadCpuNs()};
}

void FrameStages::ConnectFirst(VulkanWindow *target, const Measurement &running)
{
    window = target;
    measurement = &running;
    QObject::connect(window, &VulkanWindow::WillRecreateSwapChainIfNeeded, window, [this] {
        takeStart = Now();
        // Until one frame has ended, frameEnd is still zero, and the gap would come out as the
        // clock's whole value.
        if (inFrame && measurement->Running())
            betweenFrames.Add(frameEnd, takeStart);
    }, Qt::DirectConnection);
    QObject::connect(window, &VulkanWindow::WillRender, window, [this] { renderStart = Now(); }, Qt::DirectConnection);
}

void FrameStages::ConnectLast(VulkanWindow *target, std::vector<std::shared_ptr<VideoFrameVulkanRenderer>> shown)
{
    renderers = std::move(shown);
    QObject::connect(target, &VulkanWindow::WillRecreateSwapChainIfNeeded, target, [this] { takeEnd = Now(); },
                     Qt::DirectConnection);
    QObject::connect(target, &VulkanWindow::WillRender, target, [this] {
        renderEnd = Now();
        // Runs once the render call that emitted this has returned.
        QMetaObject::invokeMethod(window, [this] { FrameEnded(); }, Qt::QueuedConnection);
    }, Qt::DirectConnection);
}

void FrameStages::FrameEnded()
{
    frameEnd = Now();
    inFrame = true;
    const bool counted = measurement->Running();
    // The counters of renderers, timer and copier are cumulative, so their values are kept once,
    // at the end of the first counted frame, for Fill to subtract. An empty list marks the
    // baseline as not yet taken.
    if (counted && costsAtStart.empty()) {
        for (const auto &renderer : renderers)
            costsAtStart.push_back(renderer->GetUploadCosts());
        timesAtStart = window->GetFrameTimer().Get();
        copierAtStart = window->GetPlaneCopier().GetWaitTimes();
    }
    if (counted) {
        // Neighbouring stages share a stamp, so nothing falls between them: stamps at 0, 1, 4, 6
        // and 10 ms give 1, 3, 2 and 4.
        take.Add(takeStart, takeEnd);
        acquire.Add(takeEnd, renderStart);
        upload.Add(renderStart, renderEnd);
        submit.Add(renderEnd, frameEnd);
        ++frames;
    }
    for (int64_t sent : takenSentAt)
        if (counted)
            latenciesMs.push_back(double(frameEnd.wall - sent) / 1e6);
    // Cleared for uncounted frames as well, or warm-up pictures would show up as long latencies in
    // the first counted frame.
    takenSentAt.clear();
}

void FrameStages::PictureSent(int stream, int64_t frameNumber)
{
    // Source callbacks write the stamps while the renderers' handlers take them out, hence the
    // lock.
    std::lock_guard lock(sentMutex);
    sentAt[stream][frameNumber] = SteadyNs();
}

void FrameStages::PictureTaken(int stream, int64_t frameNumber)
{
    std::lock_guard lock(sentMutex);
    auto &sent = sentAt[stream];
    const auto it = sent.find(frameNumber);
    if (it != sent.end())
        takenSentAt.push_back(it->second);
    // Drops the stamps of skipped pictures too. With 5, 6 and 7 sent and 7 taken, one latency is
    // recorded, all three go, and a later 8 stays.
    sent.erase(sent.begin(), sent.upper_bound(frameNumber));
}

void FrameStages::Fill(FrameBreakdown &breakdown) const
{
    const auto &atStart = costsAtStart;
    // Without a counted frame the breakdown is left untouched, which also avoids dividing by zero
    // below.
    if (frames == 0)
        return;
    // Turns a total into milliseconds per counted frame: 600,000,000 ns over 120 frames is 5 ms.
    const auto ms = [this](int64_t ns) { return double(ns) / 1e6 / double(frames); };
    breakdown.measured = true;
    breakdown.betweenMs = ms(betweenFrames.wallNs);
    breakdown.betweenWaitMs = ms(betweenFrames.wallNs - betweenFrames.cpuNs);
    breakdown.takeMs = ms(take.wallNs);
    breakdown.acquireMs = ms(acquire.wallNs);
    breakdown.acquireWaitMs = ms(acquire.wallNs - acquire.cpuNs);
    breakdown.uploadMs = ms(upload.wallNs);
    // The window waits for the plane copies after it has recorded, before it submits: a stage of its own,
    // in which the GUI thread copies bands itself while any are left and waits for the copy threads after.
    const PlaneCopier::WaitTimes copier = window->GetPlaneCopier().GetWaitTimes();
    const int64_t copierWallNs = copier.wallNs - copierAtStart.wallNs;
    const int64_t copierCopyingNs = copier.copyingNs - copierAtStart.copyingNs;
    breakdown.copierWaitMs = ms(copierWallNs);
    breakdown.copierCopyingMs = ms(copierCopyingNs);
    breakdown.submitMs = ms(submit.wallNs - copierWallNs);
    // Both the copier's time and its waiting are taken out of the submit stage. With 10 ms wall, 6
    // CPU, and a copier stage of 4 with 3 spent copying, submit is 6 ms, of which 4 - 1 = 3 is
    // waiting.
    breakdown.submitWaitMs = ms(submit.wallNs - submit.cpuNs - (copierWallNs - copierCopyingNs));
    int64_t copyNs = 0, bytes = 0, readBytes = 0;
    // Baselines are matched to renderers by index, so the list must keep its order after
    // ConnectLast.
    for (size_t i = 0; i < renderers.size() && i < atStart.size(); ++i) {
        const auto now = renderers[i]->GetUploadCosts();
        copyNs += now.copyNs - atStart[i].copyNs;
        bytes += now.bytes - atStart[i].bytes;
        readBytes += now.readBytes - atStart[i].readBytes;
        breakdown.picturesShown += now.pictures - atStart[i].pictures;
        breakdown.hostCopies += now.copies - atStart[i].copies;
    }
    breakdown.uploadCopyMs = ms(copyNs);
    // The window's own account of its submissions and presents.
    const auto times = window->GetFrameTimer().Get();
    const auto stageMs = [&](VulkanWindow::FrameStage stage) {
        const auto index = static_cast<size_t>(stage);
        return ms(times.nanoseconds[index] - timesAtStart.nanoseconds[index]);
    };
    breakdown.windowSubmitMs = stageMs(VulkanWindow::FrameStage::Submit);
    breakdown.windowPresentMs = stageMs(VulkanWindow::FrameStage::Present);
    // The same difference over the timer's thread CPU figures, so that callers can tell work from
    // waiting in submit and present.
    const auto stageCpuMs = [&](VulkanWindow::FrameStage stage) {
        const auto index = static_cast<size_t>(stage);
        return ms(times.threadCpuNanoseconds[index] - timesAtStart.threadCpuNanoseconds[index]);
    };
    breakdown.windowSubmitCpuMs = stageCpuMs(VulkanWindow::FrameStage::Submit);
    breakdown.windowPresentCpuMs = stageCpuMs(VulkanWindow::FrameStage::Present);
    breakdown.copiedMBPerFrame = double(bytes) / 1e6 / double(frames);
    breakdown.readMBPerFrame = double(readBytes) / 1e6 / double(frames);
}
