#pragma once

#include <Corvanta/StreamDirection.h>
#include <Corvanta/StreamIdentifier.h>

#include <QObject>

#include <mutex>
#include <set>
#include <string>

namespace Corvanta {
struct DataChannelMessage;
}

// Lets every member of a room follow the playback of a file or URL that one of them publishes: the
// room registers such streams here and hands it every received data-channel message.
class SharedPlaybackManager : public QObject {
    Q_OBJECT
public:
    SharedPlaybackManager();
    ~SharedPlaybackManager() override;

    // File (10) and URL (15) streams are followed; every other stream is ignored.
    void AddPlaybackStream(const std::string &streamId, Corvanta::StreamType type, Corvanta::StreamDirection direction);
    bool HasPlaybackStream(const std::string &streamId) const;
    // Called on the core's delivery thread; only "shared-file-playback" messages concern it.
    void HandleDataChannelMessage(const Corvanta::DataChannelMessage &message);

signals:
    // A playback command of another member; the play bars read the new state.
    void PlaybackMessageReceived();

private:
    mutable std::mutex mutex;
    std::set<std::string> playbackStreams;
};
