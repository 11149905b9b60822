#pragma once

#include "Corvanta/VideoPresentationMetadata.h"

#include <QObject>
#include <QPointer>

#include <mutex>
#include <optional>

namespace Corvanta {

class VideoFrameMetadataProvidingWindow;

// The presentation metadata of one stream in one window, and what that window's display can show.
class VideoFrameMetadataHandler : public QObject {
    Q_OBJECT
public:
    explicit VideoFrameMetadataHandler(VideoFrameMetadataProvidingWindow *window);

    void SetMetadata(const VideoPresentationMetadata &metadata);
    std::optional<VideoPresentationMetadata> GetMetadata() const;
    // Bits per colour channel of the window's display; 0 when unknown.
    int GetDisplayColorDepth() const;
    // The share (0 to 1) of the primaries' gamut that the window's display covers.
    double GetDisplayColorSpaceOverlap(ColorSpacePrimaries primaries) const;

signals:
    void MetadataChanged();

private:
    QPointer<QObject> window;
    mutable std::mutex mutex;
    std::optional<VideoPresentationMetadata> metadata;
};

} // namespace Corvanta
