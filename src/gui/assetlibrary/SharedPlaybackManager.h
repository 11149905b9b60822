#pragma once

#include "SharedPlaybackManagerInterface.h"

#include <Corvanta/StreamDirection.h>
#include <Corvanta/StreamIdentifier.h>

#include <QObject>

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace Corvanta {
class FilePlayback;
struct DataChannelMessage;
}

// Lets every member of a room follow the playback of a file or URL that one of them publishes: the
// room registers such streams here and hands it every received data-channel message.
class SharedPlaybackManager : public QObject, public SharedPlaybackManagerInterface {
    Q_OBJECT
public:
    SharedPlaybackManager();
    ~SharedPlaybackManager() override;

    // File (10) and URL (15) streams are followed; every other stream is ignored.
    void AddPlaybackStream(const std::string &streamId, Corvanta::StreamType type, Corvanta::StreamDirection direction);
    bool HasPlaybackStream(const std::string &streamId) const;
    // Called on the core's delivery thread; only "shared-file-playback" messages concern it.
    void HandleDataChannelMessage(const Corvanta::DataChannelMessage &message);

    // The local user's own files are played by their capture; other members' files are known by the
    // status records.
    void GetPreviewFrame(const std::string &streamId, int64_t timeMs, std::shared_ptr<Corvanta::VideoFrameBuffer> &frame,
                         bool &loading) override;
    void Seek(const std::string &streamId, int64_t value, bool relative) override;
    void Play(const std::string &streamId) override;
    void Pause(const std::string &streamId) override;
    void SetVolume(const std::string &streamId, double volumePosition) override;
    std::optional<PlaybackInfo> GetPlaybackInfo(const std::string &streamId) override;
    // Records where each of the local user's shared files stands.
    void UpdatePlaybackStatus();
    // True when a record of that stream was erased.
    bool RemovePlaybackStream(const std::string &streamId);

signals:
    // A playback command of another member; the play bars read the new state.
    void PlaybackMessageReceived();

private:
    mutable std::mutex mutex;
    std::set<std::string> playbackStreams;
    std::map<std::string, PlaybackInfo> records;
};
