#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvanta {

class VideoFrameMetadataHandler;

// The room's registry of metadata handlers by stream id; asks once a second for fresh metadata of
// every registered handler.
class VideoFrameMetadataManager : public QObject {
    Q_OBJECT
public:
    using Registration = std::pair<std::string, std::shared_ptr<VideoFrameMetadataHandler>>;
    static constexpr int UpdateIntervalMs = 1000;

    VideoFrameMetadataManager();

    void AddHandler(const std::string &streamId, const std::shared_ptr<VideoFrameMetadataHandler> &handler);
    void RemoveHandler(const std::string &streamId, const std::shared_ptr<VideoFrameMetadataHandler> &handler);
    std::vector<Registration> GetHandlers() const { return handlers; }
    // Asks at once, as the timer does.
    void RequestUpdate();

signals:
    void MetadataUpdateRequested(std::vector<Corvanta::VideoFrameMetadataManager::Registration> handlers);

private:
    std::vector<Registration> handlers;
    QTimer timer;
};

} // namespace Corvanta
