#pragma once

#include "Janus/JanusRoomBackend.h"

#include <memory>
#include <string>

namespace Corvanta::Janus {

// What tests and benchmarks ask of a Janus engine beyond what a room asks: its figures, a capture of
// their own, and the seams that play the connection's timers and ICE. Include it with core/src on the
// include path.
class JanusRoomBackendProbe {
public:
    static void PublishCapture(JanusRoomBackend &engine, const std::string &streamId, const std::string &name,
                               std::shared_ptr<PublishedMedia> media, bool sound)
    {
        engine.PublishCapture(streamId, name, std::move(media), sound);
    }
    static int64_t GetFramesReceived(JanusRoomBackend &engine, const std::string &streamId)
    {
        return engine.GetFramesReceived(streamId);
    }
    static int64_t GetFramesPublished(JanusRoomBackend &engine, const std::string &streamId)
    {
        return engine.GetFramesPublished(streamId);
    }
    static int64_t GetPacketsReceived(JanusRoomBackend &engine, const std::string &streamId)
    {
        return engine.GetPacketsReceived(streamId).all;
    }
    // Of those, the ones the server sent again on request and that came in time.
    static int64_t GetPacketsRetransmitted(JanusRoomBackend &engine, const std::string &streamId)
    {
        return engine.GetPacketsReceived(streamId).retransmitted;
    }
    static bool IsInRoom(JanusRoomBackend &engine) { return engine.IsInRoom(); }
    static void StarveDecoders(JanusRoomBackend &engine, const std::string &streamId)
    {
        engine.StarveDecoders(streamId);
    }
    static void ExpireTimers(JanusRoomBackend &engine) { engine.ExpireTimers(); }
    static void ReportIceState(JanusRoomBackend &engine, int state) { engine.ReportIceState(state); }
    static bool WaitUntilIdle(JanusRoomBackend &engine, int timeoutMs) { return engine.WaitUntilIdle(timeoutMs); }
};

} // namespace Corvanta::Janus
