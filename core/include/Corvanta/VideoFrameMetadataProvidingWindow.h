#pragma once

#include "Corvanta/VideoFrameMetadataProvider.h"

#include <QWindow>

namespace Corvanta {

// A top-level window that answers the metadata queries about the video it shows.
class VideoFrameMetadataProvidingWindow : public QWindow, public VideoFrameMetadataProvider {
    Q_OBJECT
public:
    explicit VideoFrameMetadataProvidingWindow(QWindow *parent = nullptr);
    ~VideoFrameMetadataProvidingWindow() override;
};

} // namespace Corvanta
