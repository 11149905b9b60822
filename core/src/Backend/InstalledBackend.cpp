#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"

// The one place that chooses the back end: this stand-in serves the process with its demo service.
#include "Demo/DemoBackend.h"
#include "Demo/DemoRoomBackend.h"
#include "Demo/DemoSignaling.h"
#include "Janus/JanusRoomBackend.h"

#include <atomic>

namespace Corvanta::Backend {
namespace {

std::atomic<RoomBackend *> &CurrentRoomBackend()
{
    static std::atomic<RoomBackend *> current = &Demo::DemoRoomBackend::Instance();
    return current;
}

} // namespace

ServiceBackend &GetServiceBackend()
{
    return Demo::DemoBackend::Instance();
}

LibraryBackend &GetLibraryBackend()
{
    return Demo::DemoBackend::Instance();
}

RoomBackend &GetRoomBackend()
{
    return *CurrentRoomBackend().load();
}

// The demo's own addresses keep the simulated room; any other WebSocket address is a Janus server.
RoomBackend &RoomBackendFor(const std::string &signalingUrl)
{
    if (Demo::IsDemoSignalingAddress(signalingUrl))
        return Demo::DemoRoomBackend::Instance();
    return Janus::JanusRoomBackend::Instance();
}

void SetCurrentRoomBackend(RoomBackend &backend)
{
    CurrentRoomBackend().store(&backend);
}

void ForEachRoomBackend(const std::function<void(RoomBackend &)> &visit)
{
    visit(Demo::DemoRoomBackend::Instance());
    visit(Janus::JanusRoomBackend::Instance());
}

} // namespace Corvanta::Backend
