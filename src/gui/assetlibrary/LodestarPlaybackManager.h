#pragma once

#include <QObject>

#include <mutex>
#include <string>

// Follows the editing-application stream this client publishes: the frame metadata of the one
// observed stream.
class LodestarPlaybackManager : public QObject {
    Q_OBJECT
public:
    LodestarPlaybackManager();
    ~LodestarPlaybackManager() override;

    void StartMetadataObserver(const std::string &streamId);
    // Only the observed stream's id stops the observer.
    void StopMetadataObserver(const std::string &streamId);
    std::string GetObservedStreamId() const;
    double GetVolume() const;

private:
    mutable std::mutex mutex;
    std::string observedStreamId;
    bool playing = true;
    bool seeking = false;
    double volume = 1.0;
};
