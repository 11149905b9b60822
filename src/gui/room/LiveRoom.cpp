#include "LiveRoom.h"

#include "MainDeviceStateController.h"
#include "StreamItem.h"
#include "StreamsOrderingHandler.h"

#include "SettingsKeys.h"
#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/LobbyView/LobbyController.h"
#include "components/PushToTalkWarning/PushToTalkHandler.h"
#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsController.h"
#include "components/Thumbnails/ThumbnailsController.h"
#include "components/ToastNotifications/Toast.h"
#include "utils/QmlScene.h"
#include "utils/ThreadBoundObject.h"
#include "windows/AppIntegrationsModal/AppIntegrationsModal.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/Mixpanel/RoomEnteredEvent.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/ScreenCapturePreview.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <QQuickItem>

namespace {

// A setting the user never gave leaves what the account already told the room.
std::string SettingOr(const std::string &key, const std::string &fallback)
{
    const std::string value = Corvanta::Configuration::GetPropertyString(key, {}, {});
    return value.empty() ? fallback : value;
}

} // namespace

LiveRoom::LiveRoom() = default;

LiveRoom::~LiveRoom()
{
    LeaveRoom();
}

std::shared_ptr<LiveRoom> LiveRoom::SharedFromThis()
{
    return std::static_pointer_cast<LiveRoom>(shared_from_this());
}

std::weak_ptr<LiveRoom> LiveRoom::WeakFromThis()
{
    return std::static_pointer_cast<LiveRoom>(weak_from_this().lock());
}

void LiveRoom::ShowToast(int type, const std::string &heading, const std::string &message)
{
    if (const auto window = mainWindow.lock())
        window->ShowToast(ToastRequest{static_cast<Toast::Type>(type), heading, message, false}, false);
}

// A room whose start sequence runs again keeps one connection of each.
void LiveRoom::CompleteInit()
{
    StreamRoom::CompleteInit();
    if (const auto moderation = GetModerationService()) {
        connect(moderation.get(), &Corvanta::Backend::ModerationService::RoomSessionEnded, this,
                &LiveRoom::OnRoomSessionEnded, Qt::UniqueConnection);
        connect(moderation.get(), &Corvanta::Backend::ModerationService::RoomEndSessionAccepted, this,
                &LiveRoom::OnRoomEndSessionAccepted, Qt::UniqueConnection);
    }
    // The TV service outlives rooms and notifies from its own threads: the room as context ends the
    // connections with the room and brings the handlers to its thread.
    const auto appleTV = Corvanta::Backend::AppleTVServiceClient::Instance();
    connect(appleTV.get(), &Corvanta::Backend::AppleTVServiceClient::OnDeviceLoginRequested, this,
            &LiveRoom::ShowAppleTVRequestModal, Qt::UniqueConnection);
    connect(appleTV.get(), &Corvanta::Backend::AppleTVServiceClient::OnDeviceLoginApproved, this,
            &LiveRoom::OnAppleTVLoginApproved, Qt::UniqueConnection);
    if (const auto recording = GetRecordingManager())
        connect(recording.get(), &Corvanta::RecordingManagerInterface::RecordingStatusChanged, this,
                &LiveRoom::OnRecordingStatusChanged, Qt::UniqueConnection);
}

void LiveRoom::EnterLobby(std::weak_ptr<MainWindow> window, bool enterWhenReady,
                          std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings)
{
    mainWindow = window;
    SetUserEmail(SettingOr(Corvanta::Settings::Email, GetUserEmail()));
    SetUserDisplayName(SettingOr(Corvanta::Settings::DisplayName, GetUserDisplayName()));
    auto settings = MainDeviceSettingsController::Create(WeakFromThis(), false, audioPlaybackSettings);
    {
        std::lock_guard lock(deviceSettingsMutex);
        mainDeviceSettingsController.swap(settings);
    }

    lobbyController = LobbyController::CreateView(window);
    if (!lobbyController)
        return;
    lobbyController->SetStreamRoom();
    if (!enterWhenReady)
        return;
    if (IsInitialized()) {
        lobbyController->requestEnterRoom();
        return;
    }
    lobbyController->SetViewState(LobbyController::LoadingRoom);
    connect(
        this, &StreamRoom::InitCompleted, this,
        [this] {
            disconnect(this, &StreamRoom::InitCompleted, this, nullptr);
            if (lobbyController)
                lobbyController->requestEnterRoom();
        },
        Qt::QueuedConnection);
}

bool LiveRoom::EnterLiveRoom(std::weak_ptr<MainWindow> window)
{
    Corvanta::TelemetryService::Instance()->Track(
        Corvanta::Mixpanel::RoomEnteredEvent(GetRoomId(), GetRoomName(), GetRoomMode() == RoomMode::StreamOnly));
    mainWindow = window;

    mainDeviceStateController = MakeThreadBound<MainDeviceStateController>();
    mainDeviceStateController->SetRoom(WeakFromThis());

    liveRoomViewController = LiveRoomViewController::CreateView(window);
    Corvanta::VideoRoom::Instance()->AddRoomStatusListener(this);

    pushToTalkHandler = std::make_unique<PushToTalkHandler>(window);
    if (const auto local = GetLocalStream()) {
        pushToTalkHandler->SetStreamRoom(local);
        local->SetNoiseSuppressionLevel(static_cast<Corvanta::NoiseSuppressionLevel>(GetNoiseSuppressionLevel()));
    }

    const auto ordering = GetStreamsOrderingHandler();
    if (liveRoomViewController && ordering)
        connect(liveRoomViewController, &LiveRoomViewController::visibleThumbnailsCountChanged, ordering.get(),
                &StreamsOrderingHandler::VisibleThumbnailsCountChanged);
    disconnect(activeSpeakerConnection);
    if (ordering) {
        // Only the grid reorders its tiles by who speaks.
        activeSpeakerConnection = connect(
            this, &StreamRoom::ActiveSpeakerChanged, ordering.get(),
            [this, handler = std::weak_ptr<StreamsOrderingHandler>(ordering)](std::string active,
                                                                              std::string previous) {
                const auto locked = handler.lock();
                auto *thumbnails = liveRoomViewController ? liveRoomViewController->GetThumbnailsController() : nullptr;
                if (locked && thumbnails && thumbnails->GetThumbnailsLayout() == ThumbnailsController::Grid)
                    locked->OnActiveSpeakerChanged(std::move(active), std::move(previous));
            });
    }
    return liveRoomViewController != nullptr;
}

void LiveRoom::UnloadLobbyView()
{
    RemoveViewItem(lobbyController);
}

void LiveRoom::UnloadLiveRoomView()
{
    Corvanta::VideoRoom::Instance()->RemoveRoomStatusListener(this);
    RemoveViewItem(liveRoomViewController);
}

void LiveRoom::EndSession()
{
    if (const auto moderation = GetModerationService())
        moderation->EndRoomSession();
}

bool LiveRoom::IsStreamTypeBeingCaptured(Corvanta::StreamType type, Corvanta::DAMIntegrationType damIntegrationType) const
{
    const auto manager = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    return manager && manager->IsStreamTypeBeingCaptured(type, damIntegrationType);
}

std::shared_ptr<MainDeviceStateController> LiveRoom::GetMainDeviceStateController() const
{
    return mainDeviceStateController;
}

std::shared_ptr<MainDeviceSettingsController> LiveRoom::GetMainDeviceSettingsController() const
{
    return CurrentDeviceSettingsController();
}

std::shared_ptr<MainDeviceSettingsController> LiveRoom::CurrentDeviceSettingsController() const
{
    std::lock_guard lock(deviceSettingsMutex);
    return mainDeviceSettingsController;
}

LobbyController *LiveRoom::GetLobbyController() const
{
    return lobbyController;
}

LiveRoomViewController *LiveRoom::GetLiveRoomViewController() const
{
    return liveRoomViewController;
}

AppIntegrationsModal *LiveRoom::GetAppIntegrationsModal(int integrationType) const
{
    if (integrationType != 0 && integrationType != 1)
        return nullptr;
    return appIntegrationsModals[integrationType];
}

int LiveRoom::GetRecordingStatus() const
{
    const auto recording = GetRecordingManager();
    return recording ? static_cast<int>(recording->GetRecordingStatus()) : 0;
}

bool LiveRoom::IsMainDeviceSettingsOpened() const
{
    return mainDeviceSettingsModal != nullptr;
}

std::string LiveRoom::GetActiveSpeaker() const
{
    return liveRoomViewController ? liveRoomViewController->GetActiveSpeaker() : std::string();
}

std::string LiveRoom::GetPrimaryStream() const
{
    return liveRoomViewController ? liveRoomViewController->GetPrimaryStream() : std::string();
}
