#include "ToolBarController.h"

#include "RoomLeftEvent.h"
#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "components/MainViewerLayout/MainViewerLayoutController.h"
#include "components/ToastNotifications/RemoteAppLoadingToast.h"
#include "room/LiveRoom.h"
#include "room/MainDeviceStateController.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"
#include "room/ViewContext.h"
#include "services/AppIntegrationsProcessMonitor.h"
#include "services/AppIntegrationsProcessMonitorListener.h"
#include "services/Toast.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RemoteAppService.h>
#include <Corvanta/DAMIntegrationType.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <QRegularExpression>
#include <QTimerEvent>
#include <QUrl>

using Corvanta::StreamType;

namespace {

// Hosts of the asset-library web applications whose links the link dialogs take.
constexpr auto FrameIOShortLinkHost = R"(f\.io)";
constexpr auto FrameIOAppHost = R"(app\.frame\.io)";
constexpr auto BoxAppHost = R"(app\.box\.com)";

constexpr auto DAMPlaybackPrivileges = Corvanta::PlaybackControlPrivileges::AllParticipants;

bool MatchesAtStart(const QString &pattern, const QString &text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}

} // namespace

ToolBarController::ToolBarController(QObject *parent)
    : QObject(parent), listener(std::make_shared<AppIntegrationsProcessMonitorListener>())
{
    timerId = startTimer(PollIntervalMs, Qt::CoarseTimer);
    // Registered once the event loop turns, so that a controller that QML drops at once never registers.
    QMetaObject::invokeMethod(
        this,
        [registered = std::shared_ptr<AppIntegrationsProcessMonitorListenerInterface>(listener)] {
            AppIntegrationsProcessMonitor::Instance().AddListener(registered);
        },
        Qt::QueuedConnection);
}

ToolBarController::~ToolBarController()
{
    if (timerId != -1)
        killTimer(timerId);
    timerId = -1;
    AppIntegrationsProcessMonitor::Instance().RemoveListener(listener.get());
    if (const auto locked = room.lock())
        disconnect(locked.get(), nullptr, this, nullptr);
}

void ToolBarController::SetMainWindow(std::weak_ptr<ViewContext> value)
{
    window = std::move(value);
    if (const auto locked = window.lock()) {
        locked->OnFullScreenChanged(this, [this] { emit FullScreenChanged(); });
        emit FullScreenChanged();
    }
}

void ToolBarController::SetStreamRoom(std::weak_ptr<LiveRoom> value)
{
    room = std::move(value);
    const auto locked = room.lock();
    if (!locked)
        return;
    connect(locked.get(), &StreamRoom::RoomAccessChanged, this, &ToolBarController::RoomAccessChanged);
    connect(locked.get(), &StreamRoom::WaitingParticipantListChanged, this,
            &ToolBarController::WaitingParticipantListChanged);
    connect(locked.get(), &StreamRoom::IsRoomLockedChanged, this, &ToolBarController::IsRoomLockedChanged);
    connect(locked.get(), &StreamRoom::RoomModeChanged, this, &ToolBarController::RoomModeChanged);
    connect(this, &ToolBarController::IsDaVinciResolveEnabledChanged, this,
            [this] { OnIsIntegrationEnabledChanged(0); });
    connect(this, &ToolBarController::IsAutodeskFlameEnabledChanged, this,
            [this] { OnIsIntegrationEnabledChanged(1); });
    emit RoomModeChanged();
    emit RoomAccessChanged();
    emit IsRoomLockedChanged();
    emit WaitingParticipantListChanged();
    emit MainDeviceStateControllerChanged();
}

void ToolBarController::SetMainViewerLayoutController(MainViewerLayoutController *controller)
{
    layoutController = controller;
    if (!controller)
        return;
    connect(controller, &MainViewerLayoutController::mainViewerLayoutChanged, this,
            &ToolBarController::SelectedLayoutChanged);
    connect(controller, &MainViewerLayoutController::maxThumbnailsCountChanged, this,
            &ToolBarController::maxThumbnailsCountChanged);
    emit SelectedLayoutChanged(static_cast<int>(controller->GetMainViewerLayout()));
}

MainViewerLayoutController *ToolBarController::GetMainViewerLayoutController() const
{
    return layoutController;
}

void ToolBarController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    if (value == stream)
        return;
    stream = value;
    emit StreamChanged();
}

void ToolBarController::SetUnreadChatMessages(int n)
{
    unreadChatMessages = n == 0 ? 0 : unreadChatMessages + n;
    emit UnreadChatMessagesChanged();
}

void ToolBarController::SetIsThumbnailsClosed(bool value)
{
    if (value == thumbnailsClosed)
        return;
    thumbnailsClosed = value;
    emit IsThumbnailsClosedChanged();
}

void ToolBarController::SetIsThumbnailsHidden(bool value)
{
    if (value == thumbnailsHidden)
        return;
    thumbnailsHidden = value;
    emit IsThumbnailsHiddenChanged();
}

RoomAccess *ToolBarController::GetRoomAccess() const
{
    const auto locked = room.lock();
    return locked ? locked->GetRoomAccess().get() : nullptr;
}

bool ToolBarController::IsRoomLocked() const
{
    const auto locked = room.lock();
    return locked && locked->IsRoomLocked();
}

void ToolBarController::SetRoomLocked(bool value)
{
    if (const auto locked = room.lock())
        locked->SetRoomLocked(value);
}

int ToolBarController::GetRoomMode() const
{
    const auto locked = room.lock();
    return static_cast<int>(locked ? locked->GetRoomMode() : RoomMode::Conference);
}

int ToolBarController::GetSelectedLayout() const
{
    return static_cast<int>(layoutController ? layoutController->GetMainViewerLayout()
                                             : MainViewerLayout::AutoAdjusted);
}

void ToolBarController::SetSelectedLayout(int value)
{
    const auto layout = static_cast<MainViewerLayout>(value);
    if (layoutController)
        layoutController->SetMainViewerLayout(layout, {});
    // Only the active-speaker layout leaves a detached thumbnail strip where it is.
    if (layout != MainViewerLayout::ActiveSpeaker)
        if (const auto locked = room.lock())
            locked->AttachThumbnails();
}

MainDeviceStateController *ToolBarController::GetMainDeviceStateController() const
{
    const auto locked = room.lock();
    return locked ? locked->GetMainDeviceStateController().get() : nullptr;
}

bool ToolBarController::IsAdminMenuAvailable() const
{
    const RoomAccess *access = GetRoomAccess();
    return access && (access->UserCanMuteAll() || access->UserCanEnableDnD() || access->UserCanEndSession());
}

bool ToolBarController::IsFullScreen() const
{
    const auto locked = window.lock();
    return locked && locked->IsFullScreen();
}

void ToolBarController::SetFullScreen(bool on)
{
    const auto locked = window.lock();
    if (locked && locked->IsFullScreen() != on)
        locked->SetFullScreen(on);
}

bool ToolBarController::IsActiveSpeakerLayout() const
{
    return layoutController && layoutController->IsActiveSpeakerLayout();
}

int ToolBarController::GetMaxThumbnailsCount() const
{
    return layoutController ? layoutController->GetMaxThumbnailsCount() : 9;
}

void ToolBarController::SetMaxThumbnailsCount(int count)
{
    if (layoutController)
        layoutController->SetMaxThumbnailsCount(count);
}

int ToolBarController::GetParticipantsWaitingCount() const
{
    const auto locked = room.lock();
    return locked ? locked->GetWaitingParticipantCount() : 0;
}

void ToolBarController::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timerId) {
        const auto locked = room.lock();
        if (!locked)
            return;
        PollCaptures(*locked);
    }
    QObject::timerEvent(event);
}

void ToolBarController::PollCaptures(const LiveRoom &locked)
{
    struct Poll {
        bool ToolBarController::*flag;
        void (ToolBarController::*changed)();
        StreamType type;
        Corvanta::DAMIntegrationType library;
    };
    using Library = Corvanta::DAMIntegrationType;
    static const Poll polls[] = {
        {&ToolBarController::capturingScreenShare, &ToolBarController::IsCapturingScreenShareChanged,
         StreamType::Screenshare, Library::Box},
        {&ToolBarController::capturingDevice, &ToolBarController::IsCapturingDeviceChanged, StreamType::Device,
         Library::Box},
        {&ToolBarController::capturingFile, &ToolBarController::IsCapturingFileChanged, StreamType::File, Library::Box},
        {&ToolBarController::capturingNDI, &ToolBarController::IsCapturingNDIChanged, StreamType::NDI, Library::Box},
        {&ToolBarController::capturingDeckLink, &ToolBarController::IsCapturingDeckLinkChanged, StreamType::DeckLink,
         Library::Box},
        {&ToolBarController::capturingURL, &ToolBarController::IsCapturingURLChanged, StreamType::URL, Library::Box},
        {&ToolBarController::capturingElgato, &ToolBarController::IsCapturingElgatoChanged, StreamType::Elgato,
         Library::Box},
        {&ToolBarController::capturingLodestar, &ToolBarController::IsCapturingLodestarChanged, StreamType::Lodestar,
         Library::Box},
        {&ToolBarController::capturingBox, &ToolBarController::IsCapturingBoxChanged, StreamType::DAM, Library::Box},
        {&ToolBarController::capturingFrameIO, &ToolBarController::IsCapturingFrameIOChanged, StreamType::DAM,
         Library::FrameIO},
    };
    bool any = false;
    for (const Poll &poll : polls) {
        const bool captured = locked.IsStreamTypeBeingCaptured(poll.type, poll.library);
        any = any || captured;
        if (this->*poll.flag != captured) {
            this->*poll.flag = captured;
            emit(this->*poll.changed)();
        }
    }
    if (capturingStream != any) {
        capturingStream = any;
        emit IsCapturingStreamChanged();
    }
    SetDaVinciResolveEnabled(listener && listener->GetIntegrationState(0) != -1);
    SetAutodeskFlameEnabled(listener && listener->GetIntegrationState(1) != -1);
}

void ToolBarController::SetDaVinciResolveEnabled(bool value)
{
    if (value == daVinciResolveDetected)
        return;
    daVinciResolveDetected = value;
    emit IsDaVinciResolveEnabledChanged();
}

void ToolBarController::SetAutodeskFlameEnabled(bool value)
{
    if (value == autodeskFlameDetected)
        return;
    autodeskFlameDetected = value;
    emit IsAutodeskFlameEnabledChanged();
}

void ToolBarController::OnIsIntegrationEnabledChanged(int integrationType)
{
    const auto locked = room.lock();
    if (!locked)
        return;
    const bool enabled = (integrationType == 0 && daVinciResolveDetected)
                         || (integrationType == 1 && autodeskFlameDetected);
    if (enabled)
        locked->OpenAppIntegrationsModal(listener->GetIntegrationState(integrationType), integrationType);
    else
        locked->CloseAppIntegrationsModal(integrationType);
}

void ToolBarController::exitRoom()
{
    if (const auto locked = room.lock()) {
        Corvanta::TelemetryService::Instance()->Track(
            Corvanta::Mixpanel::RoomLeftEvent(locked->GetRoomId(), locked->GetRoomName()));
        locked->ClearSavedRoom();
        locked->CloseThumbnailsWindow();
    }
    if (const auto locked = window.lock())
        locked->LoadDashboard();
}

#define TOOLBAR_ROOM_COMMAND(name, call)                                                                              \
    void ToolBarController::name()                                                                                     \
    {                                                                                                                  \
        if (const auto locked = room.lock())                                                                           \
            locked->call;                                                                                              \
    }

TOOLBAR_ROOM_COMMAND(endSession, EndSession())
TOOLBAR_ROOM_COMMAND(showTidelineStreamSettingsModal, ShowTidelineStreamSettingsModal())
TOOLBAR_ROOM_COMMAND(stopTidelineStream, StopAllStreamsOfType(StreamType::Tideline))
TOOLBAR_ROOM_COMMAND(showWHIPIngestModal, ShowWHIPIngestModal())
TOOLBAR_ROOM_COMMAND(showScreenShareModal, ShowScreenShareModal())
TOOLBAR_ROOM_COMMAND(stopScreenShare, StopAllStreamsOfType(StreamType::Screenshare))
TOOLBAR_ROOM_COMMAND(showDeviceStreamModal, ShowDeviceStreamModal(0))
TOOLBAR_ROOM_COMMAND(stopDeviceStream, StopAllStreamsOfType(StreamType::Device))
TOOLBAR_ROOM_COMMAND(showFileStreamModal, ShowFileStreamModal(StreamType::File, false, {}, {}))
TOOLBAR_ROOM_COMMAND(stopFileStream, StopAllStreamsOfType(StreamType::File))
TOOLBAR_ROOM_COMMAND(showURLStreamModal, ShowFileStreamModal(StreamType::URL, false, {}, {}))
TOOLBAR_ROOM_COMMAND(stopURLStream, StopAllStreamsOfType(StreamType::URL))
TOOLBAR_ROOM_COMMAND(showDeckLinkStreamModal, ShowDeckLinkStreamModal())
TOOLBAR_ROOM_COMMAND(stopDeckLinkStream, StopAllStreamsOfType(StreamType::DeckLink))
TOOLBAR_ROOM_COMMAND(showNDIStreamModal, ShowNDIStreamModal())
TOOLBAR_ROOM_COMMAND(stopNDIStream, StopAllStreamsOfType(StreamType::NDI))
TOOLBAR_ROOM_COMMAND(showElgatoStreamModal, ShowDeviceStreamModal(1))
TOOLBAR_ROOM_COMMAND(stopElgatoStream, StopAllStreamsOfType(StreamType::Elgato))
TOOLBAR_ROOM_COMMAND(showRoomAccess, ShowRoomAccessPopup())
TOOLBAR_ROOM_COMMAND(showRoomSettings, ShowRoomSettingsPopup())
TOOLBAR_ROOM_COMMAND(detachThumbnails, DetachThumbnails(0))
TOOLBAR_ROOM_COMMAND(attachThumbnails, AttachThumbnails())

#undef TOOLBAR_ROOM_COMMAND

void ToolBarController::showLodestarStreamModal(int specialization)
{
    if (const auto locked = room.lock())
        locked->ShowLodestarStreamModal(specialization);
}

void ToolBarController::showParticipantList(bool enable)
{
    if (const auto locked = room.lock())
        locked->SetParticipantListOpened(enable);
}

void ToolBarController::hideThumbnails(bool hide)
{
    if (const auto locked = room.lock())
        locked->SetThumbnailsHidden(hide, hide);
}

void ToolBarController::startDAMStream(const QString &streamID)
{
    const auto locked = room.lock();
    if (const auto manager = locked ? locked->GetDAMSidecarPlaybackManager() : nullptr)
        manager->StartDAMSidecarStream(streamID.toStdString(), DAMPlaybackPrivileges);
}

void ToolBarController::stopDAMStream()
{
    const auto locked = room.lock();
    if (const auto manager = locked ? locked->GetDAMSidecarPlaybackManager() : nullptr)
        manager->StopAllDAMSidecarStreams();
}

bool ToolBarController::isFrameIOReviewLinkValid(const QString &url) const
{
    return MatchesAtStart(QStringLiteral("^https://%1/").arg(QLatin1String(FrameIOShortLinkHost)), url)
           || MatchesAtStart(QStringLiteral("^https://%1/reviews/").arg(QLatin1String(FrameIOAppHost)), url);
}

bool ToolBarController::isBoxHubsLinkValid(const QString &url) const
{
    return MatchesAtStart(QStringLiteral("^https://%1/hubs").arg(QLatin1String(BoxAppHost)), url);
}

void ToolBarController::muteAll()
{
    Corvanta::VideoRoom::Instance()->MuteAll();
    ShowToast(static_cast<int>(Toast::Type::Success), QStringLiteral("Room muted"));
}

void ToolBarController::startRemoteWebApp(const QString &title, const QString &url)
{
    const auto locked = room.lock();
    if (!locked || remoteAppStarting)
        return;
    // The service opens whatever address it gets in its browser: only web pages are sent there.
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || address.host().isEmpty()) {
        ShowErrorToast(QStringLiteral("App Share needs a web address starting with http:// or https://"));
        return;
    }
    Corvanta::Backend::BackendAPIService::Instance()
        ->IsSidecarsLimitReached(locked->GetRoomId())
        .then(this,
              [this, title, url](bool reached) {
                  if (!reached) {
                      StartRemoteBrowser(title.toStdString(), url.toStdString());
                      return;
                  }
                  DismissLoadingToast();
                  ShowErrorToast(QStringLiteral("You\u2019ve reached the maximum number of App Share streams"));
              })
        .onFailed(this, [this] {
            DismissLoadingToast();
            ShowErrorToast(QStringLiteral("Failed to prepare App Share"));
        });
}

void ToolBarController::StartRemoteBrowser(const std::string &title, const std::string &url)
{
    const auto locked = room.lock();
    if (!locked || remoteAppStarting)
        return;
    SetIsStartingRemoteApp(true);
    const std::string appTitle = !title.empty()
                                     ? title
                                     : QUrl(QString::fromStdString(url), QUrl::TolerantMode)
                                           .host(QUrl::FullyDecoded)
                                           .toStdString();
    const std::string streamName = (title.empty() ? std::string("App Share") : title) + " | "
                                   + locked->GetUserDisplayName();
    RemoteAppLoadingToast::Instance()->Show({});
    Corvanta::Backend::RemoteAppService::Instance()
        ->StartRemoteBrowser(locked->GetRoomId(), streamName, appTitle, url)
        .then(this,
              [this](const std::string &) {
                  SetIsStartingRemoteApp(false);
                  DismissLoadingToast();
              })
        .onFailed(this, [this, title] {
            SetIsStartingRemoteApp(false);
            DismissLoadingToast();
            ShowErrorToast(QStringLiteral("Failed to start ") + QString::fromStdString(title));
        });
}

void ToolBarController::stopSidecars()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    Corvanta::Backend::BackendAPIService::Instance()->DestroyAllSidecars(locked->GetRoomId());
    SetIsStartingRemoteApp(false);
}

void ToolBarController::SetIsStartingRemoteApp(bool value)
{
    if (value == remoteAppStarting)
        return;
    remoteAppStarting = value;
    emit CanStartRemoteAppChanged();
}

void ToolBarController::ShowErrorToast(const QString &message) const
{
    ShowToast(static_cast<int>(Toast::Type::Error), message);
}

void ToolBarController::ShowToast(int type, const QString &message) const
{
    const auto locked = window.lock();
    if (!locked)
        return;
    ToastRequest request;
    request.type = static_cast<Toast::Type>(type);
    request.message = message.toStdString();
    request.persistent = false;
    locked->ShowToast(request, false);
}

void ToolBarController::DismissLoadingToast()
{
    RemoteAppLoadingToast::Instance()->Dismiss();
}
