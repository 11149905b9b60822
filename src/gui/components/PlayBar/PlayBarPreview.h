#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <string>

class QQuickItem;
class SharedPlaybackManagerInterface;
class VideoFrameController;
class VulkanWindow;

// The picture a play bar's scrubber shows of the time under the pointer: asked of the stream's
// playback manager once per time and shown in the surface its document names
// "videoFramePreviewController" beside the bar.
class PlayBarPreview : public QObject {
    Q_OBJECT
public:
    void FindSurface(const QQuickItem &bar);
    bool HasSurface() const;
    // So that the pictures render in the window that shows the bar.
    void AttachToWindow(VulkanWindow *window);

    bool HasPreview() const { return hasPreview; }
    void SetHasPreview(bool value);
    bool IsLoading() const { return loading; }
    void SetLoading(bool value);
    double GetProgress() const { return progress; }
    // Asks for the picture at that share of the total unless its time is the one asked last.
    void Request(SharedPlaybackManagerInterface &manager, const std::string &streamId, int64_t totalMs,
                 double atProgress);
    // The next request goes out whatever its time, for a bar bound anew.
    void Forget() { lastTimeMs = -1; }

signals:
    void HasPreviewChanged();
    void LoadingChanged();
    void ProgressChanged();

private:
    QPointer<VideoFrameController> surface;
    bool hasPreview = false;
    bool loading = false;
    double progress = 0.0;
    int64_t lastTimeMs = -1;
};
