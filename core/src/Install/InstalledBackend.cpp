#include "Backend/AccountBackend.h"
#include "Backend/ChatBackend.h"
#include "Backend/DashboardBackend.h"
#include "Backend/RoomBackend.h"
#include "Backend/RoomChatBackend.h"
#include "Backend/ServiceBackend.h"
#include "Backend/UpdateBackend.h"
#include "Configuration/BackendDefaults.h"
#include "Streams/SourcePatterns.h"

// The one place that chooses the back end: this stand-in serves the process with its demo service.
#include "Demo/DemoAccountBackend.h"
#include "Demo/DemoBackend.h"
#include "Demo/DemoChatBackend.h"
#include "Demo/DemoDashboardBackend.h"
#include "Demo/DemoRoomBackend.h"
#include "Demo/DemoSignaling.h"
#include "Demo/DemoSources.h"
#include "Demo/DemoUpdateBackend.h"
#include "Demo/SupportChatPage.h"
#include "Janus/JanusRoomBackend.h"

#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/VideoRoom.h"

#include <QUrl>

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

// A room that a Janus server carries keeps its chat among its members, over the room's data channel,
// and in a history of its own: what the demo service kept of a room of the same id stays apart.
std::shared_ptr<ChatBackend> ChatBackendForRoom(const std::string &roomId)
{
    const std::string server = Demo::RoomSignalingURL(roomId);
    if (Demo::IsDemoSignalingAddress(server))
        return std::shared_ptr<ChatBackend>(std::shared_ptr<ChatBackend>(), &Demo::DemoChatBackend::Instance());
    // Only while the room's own engine carries the connection: before it starts, the room has no channel.
    const auto connected = [server] { return &GetRoomBackend() == &RoomBackendFor(server); };
    RoomChatLink link;
    link.send = [connected](const std::string &text) {
        return connected() && VideoRoom::Instance()->SendDataChannelMessage(text);
    };
    link.members = [connected] { return connected() ? VideoRoom::Instance()->GetParticipants() : std::vector<Participant>(); };
    link.localUserId = [connected] { return connected() ? VideoRoom::Instance()->GetUserID() : std::string(); };
    link.mayClear = [roomId](const std::string &userId) { return Demo::DemoChatBackend::MayClearChat(roomId, userId); };
    const QUrl address = QUrl(QString::fromStdString(server))
                             .adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    return std::make_shared<RoomChatBackend>(roomId + "@" + address.toString().toStdString(), std::move(link));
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

namespace Corvanta {

const SourcePatterns &GetSourcePatterns()
{
    static const Demo::DemoSourcePatterns patterns;
    return patterns;
}

std::string Configuration::BackendSupportChatURL()
{
    return Demo::SupportChatPage::Url();
}

} // namespace Corvanta

namespace Corvanta::Janus {

// The process's engine carries the process's remote applications and the control of this computer.
JanusRoomBackend &JanusRoomBackend::Instance()
{
    // Never destroyed: the core's threads may still ask it while the program exits. Its threads end
    // with the application object.
    static auto *backend = new JanusRoomBackend(
        Backend::RemoteAppService::Instance(), RemoteInputHandler::Instance(), nullptr,
        [](const std::string &roomId) { return Backend::GetServiceBackend().GetVideoRoomServerRoom(roomId); });
    return *backend;
}

} // namespace Corvanta::Janus
