#pragma once

#include <QFuture>
#include <QObject>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta::Backend {
class DAMServiceClient;
}

// Where one sidecar stream of the asset library stands and who started it.
struct DAMSidecarPlaybackInfo {
    int32_t state = 0;
    std::string ownerUserId;
};

// The asset-library files that the service's sidecar plays into the room on this client's behalf.
// It is the only owner of its service client.
class DAMSidecarPlaybackManager : public QObject {
    Q_OBJECT
public:
    DAMSidecarPlaybackManager(std::string localUserId, bool streamOnly,
                              std::shared_ptr<Corvanta::Backend::DAMServiceClient> client);
    ~DAMSidecarPlaybackManager() override;

    std::shared_ptr<DAMSidecarPlaybackInfo> GetPlaybackInfo(const std::string &streamId) const;
    // The sidecar announced (or changed) one of its streams.
    void UpdatePlaybackInfo(const std::string &streamId, const DAMSidecarPlaybackInfo &info);
    // Asks the service's sidecar to play that library file into the room with the playback-control
    // privileges; the stream's own announcements follow through UpdatePlaybackInfo.
    QFuture<void> StartDAMSidecarStream(const std::string &streamId, int32_t privileges);
    QFuture<void> StopDAMSidecarStream(const std::string &streamId);
    QFuture<void> StopAllDAMSidecarStreams();

    std::string GetLocalUserId() const { return localUserId; }
    bool IsStreamOnly() const { return streamOnly; }
    std::shared_ptr<Corvanta::Backend::DAMServiceClient> GetClient() const { return client; }

private:
    const std::string localUserId;
    const bool streamOnly;
    const std::shared_ptr<Corvanta::Backend::DAMServiceClient> client;
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<DAMSidecarPlaybackInfo>> streams;
};
