#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"

// The one place that chooses the back end: this stand-in serves the process with its demo service.
#include "Demo/DemoBackend.h"
#include "Demo/DemoRoomBackend.h"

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

RoomBackend &RoomBackendFor(const std::string &)
{
    return Demo::DemoRoomBackend::Instance();
}

void SetCurrentRoomBackend(RoomBackend &backend)
{
    CurrentRoomBackend().store(&backend);
}

void ForEachRoomBackend(const std::function<void(RoomBackend &)> &visit)
{
    visit(Demo::DemoRoomBackend::Instance());
}

} // namespace Corvanta::Backend
