#include "Backend/AccountBackend.h"
#include "Backend/ChatBackend.h"
#include "Backend/DashboardBackend.h"
#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Backend/UpdateBackend.h"

// The one place that chooses the back end: this stand-in serves the process with its demo service.
#include "Demo/DemoAccountBackend.h"
#include "Demo/DemoBackend.h"
#include "Demo/DemoChatBackend.h"
#include "Demo/DemoDashboardBackend.h"
#include "Demo/DemoRoomBackend.h"
#include "Demo/DemoSignaling.h"
#include "Demo/DemoUpdateBackend.h"
#include "Janus/JanusRoomBackend.h"

#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"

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

AccountBackend &GetAccountBackend()
{
    return Demo::DemoAccountBackend::Instance();
}

ChatBackend &GetChatBackend()
{
    return Demo::DemoChatBackend::Instance();
}

DashboardBackend &GetDashboardBackend()
{
    return Demo::DemoDashboardBackend::Instance();
}

UpdateBackend &GetUpdateBackend()
{
    return Demo::DemoUpdateBackend::Instance();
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

namespace Corvanta::Janus {

// The process's engine carries the process's remote applications and the control of this computer.
JanusRoomBackend &JanusRoomBackend::Instance()
{
    // Never destroyed: the core's threads may still ask it while the program exits. Its threads end
    // with the application object.
    static auto *backend = new JanusRoomBackend(Backend::RemoteAppService::Instance(), RemoteInputHandler::Instance());
    return *backend;
}

} // namespace Corvanta::Janus
