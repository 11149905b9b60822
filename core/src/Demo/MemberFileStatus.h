#pragma once

#include "Room/CoreTaskThread.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvanta {
class FilePlayback;
}

namespace Corvanta::Demo {

// What a member's client says of the file it shares into the room: where the file stands, every 250 ms
// while it plays, and again after a command of the client's that the file's privileges let every
// participant give. The beats run on a thread of their own, so that the engine's thread falls idle
// between its notifications.
class MemberFileStatus {
public:
    struct File {
        std::string ownerId;
        std::shared_ptr<FilePlayback> playback;
    };
    // The file played under that stream id now, if any; with a stay in the room named, only while that
    // stay lasts.
    using FindFile = std::function<std::optional<File>(const std::string &streamId, std::optional<uint64_t> stay)>;

    explicit MemberFileStatus(FindFile find);
    ~MemberFileStatus();
    MemberFileStatus(const MemberFileStatus &) = delete;
    MemberFileStatus &operator=(const MemberFileStatus &) = delete;

    // Tells the room where the file stands now, then on every beat while the stream plays in that stay.
    void Start(const std::string &streamId, const File &file, uint64_t stay);
    // Drops the beats not yet due and waits for one under way.
    void Clear();

private:
    void ScheduleBeat(const std::string &streamId, uint64_t stay);
    static void Send(const std::string &streamId, const File &file);
    void HearSentMessage(const std::string &text);

    const FindFile find;
    CoreTaskThread thread;
    int sentObserver = 0;
};

} // namespace Corvanta::Demo
