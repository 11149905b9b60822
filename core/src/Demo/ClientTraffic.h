#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Corvanta::Demo {

// Whether the demo keeps what the client sent it, for tests to read back. Off in the programs, so
// that a room that runs for days keeps nothing; the test library turns it on.
void SetRecordingClientTraffic(bool on);
bool IsRecordingClientTraffic();

// One kind of client traffic while recording is on: the newest Capacity entries, oldest first.
template<typename T>
class ClientRecord {
public:
    static constexpr std::size_t Capacity = 4096;

    void Add(T entry)
    {
        if (!IsRecordingClientTraffic())
            return;
        std::lock_guard lock(mutex);
        if (entries.size() == Capacity)
            entries.pop_front();
        entries.push_back(std::move(entry));
    }

    std::vector<T> Take()
    {
        std::lock_guard lock(mutex);
        std::vector<T> taken(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
        entries.clear();
        return taken;
    }

private:
    std::mutex mutex;
    std::deque<T> entries;
};

struct StreamConfigurationEntry {
    std::string streamId;
    int video = -1;
    int audio = -1;
    bool outgoing = false;
};

// What the client asked of the service and its room, as the service would have seen it.
struct ClientTraffic {
    static ClientTraffic &Instance();

    ClientRecord<std::string> sentDataChannelMessages;
    // Received texts handed to the remote-input handler.
    ClientRecord<std::string> remoteInputMessages;
    // Remote input carried out because its sender held control.
    ClientRecord<std::string> appliedRemoteInput;
    // "<sidecar id>:<stream key>" of the sidecars the client removed.
    ClientRecord<std::string> destroyedSidecars;
    // "<room id>|<stream name>|<application title>|<address>" of the remote browsers the client started.
    ClientRecord<std::string> startedRemoteBrowsers;
    ClientRecord<StreamConfigurationEntry> streamConfigurations;
    ClientRecord<std::string> moderationRequests;
    // "start:<name>|<layout>|<thumbnails>|<resolution>|<frame rate>|<colour format>|<audio layout>", "stop".
    ClientRecord<std::string> recordingRequests;
    ClientRecord<std::string> peerConnectionRestarts;
    ClientRecord<std::string> streamManagerCalls;
    ClientRecord<std::string> publishedStreams;
    // "<room id>:<token>" of the single-use links the client activated.
    ClientRecord<std::string> activatedSpecialInvites;
    // "attach:<code>|<reusable 0/1>|<room id as sent>" and "approve:<request id>|<approved 0/1>" of the
    // TV-device requests the client made.
    ClientRecord<std::string> appleTVRequests;
};

} // namespace Corvanta::Demo
