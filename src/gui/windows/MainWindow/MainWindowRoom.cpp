#include "MainWindow.h"

#include "SettingsKeys.h"
#include "assetlibrary/DAMIntegrationService.h"
#include "components/LinkHandler/LinkHandlerViewController.h"
#include "services/Toast.h"
#include "MainWindowRoomHost.h"
#include "room/LiveRoom.h"
#include "utils/ThreadBoundObject.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/AlertsService.h>
#include <Corvanta/Backend/Auth0Service.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/VideoRoom.h>

#include <exception>
#include <utility>

namespace {

constexpr auto MainWindowRoomCategory = "MainWindow";

// One step of ending the room: whatever it throws is logged, and the steps after it still run.
template<typename Step>
void RunTerminationStep(Step step)
{
    try {
        step();
    } catch (int code) {
        LOG(Corvanta::Logger::Warning, "LiveRoom", "Cleanup failed with exception: %d", code);
    } catch (const std::exception &exception) {
        LOG(Corvanta::Logger::Warning, "LiveRoom", "Cleanup failed with exception: %s", exception.what());
    } catch (...) {
        LOG(Corvanta::Logger::Warning, "LiveRoom", "Cleanup failed with an unknown exception");
    }
}

void ShowErrorToast(MainWindow &window, const char *message)
{
    window.ShowToast(ToastRequest{Toast::Type::Error, {}, message, false}, false);
}

} // namespace

void MainWindow::ShowWithPendingLink(std::optional<DeepLink> link)
{
    setVisible(true);
    pendingLink = std::move(link);
    SetLoadingIndicatorVisible(true);

    const auto accounts = Corvanta::Backend::AccountService::Instance();
    if (accounts->GetAccountInfo()) {
        LOG(Corvanta::Logger::Info, MainWindowRoomCategory, "Using cached account info");
        if (!HandlePendingLink())
            LoadDashboard();
        Corvanta::Backend::AlertsService::Instance()->StartAlertsFetching();
        return;
    }

    LOG(Corvanta::Logger::Info, MainWindowRoomCategory, "Loading account info");
    // The steps run on the window's thread, and only while the window exists.
    ThenOnThreadOf(this, accounts->LoadAccountInfo(),
                   [weak = weak_from_this()](const Corvanta::Backend::AccountInfoEntity &account) {
                       if (const auto window = weak.lock())
                           window->OnAccountInfoLoaded(account);
                   })
        .onFailed(this, [weak = weak_from_this()] {
            if (const auto window = weak.lock())
                window->OnAccountInfoFailed();
        });
}

void MainWindow::OnAccountInfoLoaded(const Corvanta::Backend::AccountInfoEntity &)
{
    LOG(Corvanta::Logger::Info, MainWindowRoomCategory, "Account info loaded");
    if (HandlePendingLink())
        return;

    // Back to the stream-only room the client was last in, whose lobby then enters by itself.
    const std::string roomId = Corvanta::Configuration::GetPropertyString(Corvanta::Settings::RoomId, {}, {});
    const std::string roomHash = Corvanta::Configuration::GetPropertyString(Corvanta::Settings::RoomHash, {}, {});
    if (Corvanta::Configuration::FindStringInArrayProperty(Corvanta::Settings::RoomsStreamOnlyMode, roomId))
        LoadRoomAccess(roomHash, RoomMode::StreamOnly, true);
    else
        LoadDashboard();
    Corvanta::Backend::AlertsService::Instance()->StartAlertsFetching();
}

void MainWindow::OnAccountInfoFailed()
{
    LOG(Corvanta::Logger::Info, MainWindowRoomCategory, "Failed to load account info");
    if (!HandlePendingLink())
        LoadLogin();
    Corvanta::Backend::AlertsService::Instance()->StartAlertsFetching();
}

bool MainWindow::OpenDeepLink(const DeepLink &link)
{
    pendingLink = link;
    if (currentView == ViewType::None)
        return false;
    return HandlePendingLink();
}

bool MainWindow::HandlePendingLink()
{
    if (!pendingLink)
        return false;
    // Every kind of link is consumed exactly once, handled or not.
    const DeepLink link = std::move(*pendingLink);
    pendingLink.reset();

    switch (link.type) {
    case DeepLink::Type::AcceptSpecialInvite:
        if (link.code.empty() || link.inviteRoomId.empty())
            return false;
        ConfirmAndLoadRoomAccess(link.url, link.inviteRoomId, std::make_pair(link.code, link.inviteRoomId));
        return true;
    case DeepLink::Type::Room:
        if (link.roomId.empty())
            return false;
        ConfirmAndLoadRoomAccess(link.url, link.roomId, link.roomId);
        return true;
    case DeepLink::Type::SingleSignOn:
        // Nothing of the link goes to the sign-in: the page finished it with the service.
        Corvanta::Backend::AccountService::Instance()->LegacySSOLoginComplete({});
        return true;
    case DeepLink::Type::AuthorizationCode:
        // Taken only by the sign-in that waits for its state; any other callback (an old one, one that
        // someone else made) changes nothing here, least of all the room the user is in.
        return Corvanta::Backend::Auth0Service::Instance()->AuthorizationCodeReceived(link.code, link.state);
    case DeepLink::Type::BoxIntegration:
        if (const auto held = GetRoom().lock()) {
            if (const auto box = held->GetServices().GetBoxIntegrationService())
                box->UpdateAccountInfo();
        }
        return true;
    case DeepLink::Type::FrameIOIntegration:
        if (const auto held = GetRoom().lock()) {
            if (const auto frameIO = held->GetServices().GetFrameIOIntegrationService())
                frameIO->UpdateAccountInfo();
        }
        return true;
    default:
        return false;
    }
}

void MainWindow::ConfirmAndLoadRoomAccess(const QUrl &url, const std::string &confirmedId,
                                          const RoomAccessTarget &target)
{
    const auto held = GetRoom().lock();
    if (held && LinkHandlerViewController::NamesRoom(url, confirmedId, *held)) {
        // The user is there already: entering again would only drop them back to the lobby.
        LOG(Corvanta::Logger::Info, MainWindowRoomCategory, "The link names the room the user is in");
        return;
    }
    if (!linkHandler) {
        if (held) {
            LOG(Corvanta::Logger::Warning, MainWindowRoomCategory, "Room link not followed: leaving the room needs the user's consent");
            return;
        }
        LoadRoomAccess(target, RoomMode::Conference, false);
        return;
    }
    // A cancelled confirmation runs nothing; a failed one is no consent either.
    ThenOnThreadOf(this, linkHandler->ConfirmRoomLink(url, confirmedId),
                   [weak = weak_from_this(), target] {
                       if (const auto window = weak.lock())
                           window->LoadRoomAccess(target, RoomMode::Conference, false);
                   })
        .onFailed([](const std::exception &exception) {
            LOG(Corvanta::Logger::Warning, MainWindowRoomCategory, "Room link not followed: %s", exception.what());
        })
        .onFailed([] { LOG(Corvanta::Logger::Warning, MainWindowRoomCategory, "Room link not followed"); });
}

void MainWindow::OnCredentialsExpired()
{
    ShowErrorToast(*this, "Credentials expired");
    LoadLogin();
}

std::weak_ptr<LiveRoom> MainWindow::GetRoom() const
{
    return room;
}

std::shared_ptr<LiveRoom> MainWindow::CreateRoom()
{
    if (!room) {
        room = MakeThreadBound<LiveRoom>(GetVideoRoom());
        MainWindowRoomHost::Install(weak_from_this(), *room);
        room->GetVideoRoom()->Init(room->GetCoreDelegate());
        room->Init();
    }
    return room;
}

std::shared_ptr<LiveRoom> MainWindow::GetOrCreateRoom()
{
    if (!room)
        CreateRoom();
    return room;
}

void MainWindow::OnRoomConnectionFailed(int roomKind, const std::string &reason)
{
    // The core reports on its own thread; the toast and the view change belong to the window's.
    RunOnThreadOf(
        this,
        [this, roomKind, reason] {
            if (EndUnattended(1, reason.empty() ? "Room connection failed" : "Room connection failed: " + reason))
                return;
            const bool podium = static_cast<RoomKind>(roomKind) == RoomKind::Podium;
            ShowErrorToast(*this, podium ? "Podium connection failed" : "Room connection failed");
            // Not inside the room callback that reported: loading the dashboard ends the room.
            RunOnThreadOf(this, [this] { LoadDashboard(); }, HandOffTiming::Later);
        },
        HandOffTiming::Later);
}

bool MainWindow::EndUnattended(int exitCode, const std::string &why)
{
    if (!unattendedEnd)
        return false;
    // Once only: the room's later notices, and the moves they ask for, find a room already ending.
    const UnattendedEnd end = std::exchange(unattendedEnd, [](int, const std::string &) {});
    LOG(exitCode == 0 ? Corvanta::Logger::Info : Corvanta::Logger::Error, "MainWindow", "Unattended room ended: %s",
        why.c_str());
    // Not inside the room callback that reported: the room ends first, then the program.
    RunOnThreadOf(
        this,
        [this, end, exitCode, why] {
            TerminateLiveRoom();
            end(exitCode, why);
        },
        HandOffTiming::Later);
    return true;
}

void MainWindow::TerminateLiveRoom()
{
    LOG(Corvanta::Logger::Debug, "LiveRoom", "Terminating live room");
    const auto engine = GetVideoRoom();
    RunTerminationStep([&] { engine->GetOutgoingStreamManager()->EndAllCaptures(); });
    RunTerminationStep([&] { engine->GetIncomingStreamManager()->Shutdown(); });
    if (room) {
        RunTerminationStep([&] { room->LeaveRoom(); });
        // The object goes first: the core's room, ended next, then finds only an expired delegate.
        room.reset();
    }
    RunTerminationStep([&] { engine->Terminate(); });
}
