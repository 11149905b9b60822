/*
 * Supplies the top menu bar's QML properties from the live room and carries out the bar's actions.
 * SetStreamRoom ties the room's signals to the bar's own and then announces values, upon which QML
 * calls the getters; those that read the room lock the weak pointer anew and return a default once
 * it is gone. The stream takes another path: SetStream keeps it and passes it to the connectivity
 * panel, and componentComplete passes it again for a panel that could not be found earlier.
 * Copying a special invite is a chain of asynchronous service calls that ends in the clipboard or
 * in an error toast.
 */
#include "TopMenuController.h"

#include "components/ConnectivityPanel/ConnectivityPanelController.h"
#include "room/LiveRoom.h"
#include "services/AppToast.h"
#include "services/DeepLink.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RoomInviteEntity.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>
#include <Corvanta/RecordingManager.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

// A text of the room's details, empty once the room is gone.
QString ReadDetail(const std::weak_ptr<LiveRoom> &room, std::string (RoomDetails::*getter)() const)
{
    // The lock keeps the room, and with it the details object, alive until the text has been
    // copied into the QString.
    const auto locked = room.lock();
    return locked ? QString::fromStdString((locked->GetDetails().*getter)()) : QString();
}

// The room's recording states, grouped the way the record button shows them.
bool IsStartable(int status)
{
    // The three groups cover 0 to 6 without overlap. The -1 that GetRecordingStatus returns
    // without a room is in none of them, so canStartRecording, isRecordingLoading and isRecording
    // are then all false.
    return status == 0 || status == 6;
}

bool IsLoading(int status)
{
    return status == 1 || status == 2 || status == 5;
}

bool IsRunning(int status)
{
    return status == 3 || status == 4;
}

void CopyToClipboard(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

} // namespace

TopMenuController::TopMenuController(QQuickItem *parent) : QQuickItem(parent) {}

TopMenuController::~TopMenuController()
{
    // Ends these connections while the members of this class still exist; Qt itself would cut them
    // only later, in the base class destructor. With the room already gone there is no sender left
    // to disconnect.
    if (const auto locked = room.lock()) {
        disconnect(locked.get(), nullptr, this, nullptr);
        disconnect(&locked->GetDetails(), nullptr, this, nullptr);
        disconnect(&locked->GetDialogs(), nullptr, this, nullptr);
    }
}

void TopMenuController::SetStreamRoom(std::weak_ptr<LiveRoom> value)
{
    // Stored before anything is announced, because the getters that QML calls in response read
    // this member. An expired pointer is stored too, but then nothing is connected or announced.
    room = std::move(value);
    const auto locked = room.lock();
    if (!locked)
        return;
    // Automatic connections: the room may announce a change from another thread.
    LiveRoom *source = locked.get();
    connect(source, &StreamRoom::ParticipantListChanged, this, &TopMenuController::ParticipantListChanged);
    connect(&source->GetDetails(), &RoomDetails::RoomOwnerChanged, this, &TopMenuController::RoomOwnerChanged);
    connect(&source->GetDetails(), &RoomDetails::RoomNameChanged, this, &TopMenuController::RoomNameChanged);
    connect(&source->GetDetails(), &RoomDetails::UserDisplayNameChanged, this, &TopMenuController::UserDisplayNameChanged);
    connect(&source->GetDetails(), &RoomDetails::UserEmailChanged, this, &TopMenuController::UserEmailChanged);
    // userId and userDeviceId read the same value; QML follows the room's changes through the latter.
    connect(&source->GetDetails(), &RoomDetails::UserIdChanged, this, &TopMenuController::UserDeviceIdChanged);
    connect(&source->GetDetails(), &RoomDetails::UserAuthTypeChanged, this, &TopMenuController::UserAuthTypeChanged);
    // The access change is connected twice, here for the values computed from the access object
    // and further down for the roomAccess property itself. Qt runs connections in the order they
    // were made, so on one thread the computed values are announced first.
    connect(&source->GetDetails(), &RoomDetails::RoomAccessChanged, this, &TopMenuController::OnRoomAccessChanged);
    connect(&source->GetDetails(), &RoomDetails::RoomModeChanged, this, &TopMenuController::RoomModeChanged);
    connect(&source->GetDetails(), &RoomDetails::IsRoomLockedChanged, this, &TopMenuController::IsRoomLockedChanged);
    // This one signal serves canStartRecording, isRecordingLoading and isRecording, which are all
    // computed from the same status.
    connect(&source->GetRecording(), &RoomRecording::StatusChanged, this, &TopMenuController::RecordingStatusChanged);
    // A room without a recording manager gives no time updates, and GetRecordingTime then returns
    // 0.
    if (const auto recording = locked->GetServices().GetRecordingManager())
        connect(recording.get(), &Corvanta::RecordingManagerInterface::RecordingTimeChanged, this,
                &TopMenuController::RecordingTimeChanged);
    connect(&source->GetDetails(), &RoomDetails::RoomAccessChanged, this, &TopMenuController::RoomAccessChanged);
    connect(&source->GetDialogs(), &RoomDialogs::MainDeviceSettingsOpenedChanged, this,
            &TopMenuController::IsDeviceSettingsOpenedChanged);

    // Bindings evaluated before the room was set hold the defaults, such as empty texts and a
    // count of 0, and read again on these signals. They come after the connections, so a change
    // that happens meanwhile is not lost.
    emit CanRecordChanged();
    emit UserDeviceIdChanged();
    emit UserAuthTypeChanged();
    emit UserEmailChanged();
    emit UserDisplayNameChanged();
    emit RoomNameChanged();
    emit RoomOwnerChanged();
    emit ParticipantListChanged();
    emit RoomIdChanged();
    emit UserIdChanged();
    emit RoomModeChanged();
    emit IsRoomLockedChanged();
    emit RecordingStatusChanged();
    emit RoomAccessChanged();
    emit IsSpecialInviteAvailableChanged();
}

void TopMenuController::SetStream(std::shared_ptr<StreamItem> value)
{
    // The same stream again causes no signals and no second hand-over to the panel.
    if (value == stream)
        return;
    stream = std::move(value);
    // The panel gets the stream before the signals go out, so a handler of StreamChanged finds
    // both in step. The stream's id is derived from the stream, hence the second signal.
    HandStreamToConnectivityPanel();
    emit StreamChanged();
    emit StreamIdChanged();
}

void TopMenuController::componentComplete()
{
    QQuickItem::componentComplete();
    // A stream set while the QML children were still being built found no panel to go to, so it is
    // handed over again here. If none was set, the panel receives an empty pointer.
    HandStreamToConnectivityPanel();
}

ConnectivityPanelController *TopMenuController::FindConnectivityPanel()
{
    // The QPointer becomes null when the panel is destroyed, which makes the next call search
    // again. A search without result is not remembered either. The name must match the panel's
    // objectName in QML, or the panel never receives a stream.
    if (!connectivityPanel)
        connectivityPanel = findChild<ConnectivityPanelController *>(QStringLiteral("topMenuConnectionController"),
                                                                     Qt::FindChildrenRecursively);
    return connectivityPanel;
}

void TopMenuController::HandStreamToConnectivityPanel()
{
    if (auto *panel = FindConnectivityPanel())
        panel->SetStream(stream);
}

void TopMenuController::OnRoomAccessChanged()
{
    // Both values depend on what the access object permits, so QML has to read them again when it
    // changes or is replaced.
    emit CanRecordChanged();
    emit IsSpecialInviteAvailableChanged();
}

QString TopMenuController::ReadText(std::string (LiveRoom::*getter)() const) const
{
    // The counterpart of ReadDetail for getters of the room itself: the member pointer selects the
    // text, and a room that is gone gives an empty one.
    const auto locked = room.lock();
    return locked ? QString::fromStdString((locked.get()->*getter)()) : QString();
}

QString TopMenuController::GetUserId() const
{
    return ReadText(&LiveRoom::GetUserId);
}

QString TopMenuController::GetUserDisplayName() const
{
    return ReadText(&LiveRoom::GetUserDisplayName);
}

QString TopMenuController::GetUserEmail() const
{
    return ReadDetail(room, &RoomDetails::GetUserEmail);
}

QString TopMenuController::GetUserAuthType() const
{
    return ReadDetail(room, &RoomDetails::GetUserAuthType);
}

QString TopMenuController::GetRoomId() const
{
    return ReadText(&LiveRoom::GetRoomId);
}

QString TopMenuController::GetRoomName() const
{
    return ReadDetail(room, &RoomDetails::GetRoomName);
}

QString TopMenuController::GetRoomOwner() const
{
    return ReadDetail(room, &RoomDetails::GetRoomOwner);
}

RoomAccess *TopMenuController::GetRoomAccess() const
{
    const auto locked = room.lock();
    // The room owns its access object and keeps it until it replaces it, which it announces.
    return locked ? locked->GetDetails().GetRoomAccess().get() : nullptr;
}

bool TopMenuController::IsRoomLocked() const
{
    const auto locked = room.lock();
    return locked && locked->GetDetails().IsRoomLocked();
}

bool TopMenuController::IsSpecialInviteAvailable() const
{
    const auto locked = room.lock();
    const auto access = locked ? locked->GetDetails().GetRoomAccess() : nullptr;
    // All conditions must hold together: a private room whose user may invite still gives false if
    // it requires a second factor or has the forensic watermark on. A missing room or access
    // object gives false as well.
    return access && access->UserCanInvite() && !access->IsRoomPublic() && !access->IsRoomMfaRequired()
           && !access->IsRoomForensicWatermarkEnabled();
}

int TopMenuController::GetRoomMode() const
{
    const auto locked = room.lock();
    return static_cast<int>(locked ? locked->GetDetails().GetRoomMode() : RoomMode::Conference);
}

int TopMenuController::GetParticipantCount() const
{
    const auto locked = room.lock();
    return locked ? locked->GetStreamQueries().GetParticipantCount() : 0;
}

StreamItem *TopMenuController::GetStreamItem() const
{
    return stream.get();
}

QString TopMenuController::GetStreamId() const
{
    return stream ? stream->GetId() : QString();
}

bool TopMenuController::CanRecord() const
{
    const auto locked = room.lock();
    // A missing room counts as not recordable here, although GetRoomMode reports Conference for
    // it.
    if (!locked || locked->GetDetails().GetRoomMode() != RoomMode::Conference)
        return false;
    const auto access = locked->GetDetails().GetRoomAccess();
    return access && access->UserCanRecord();
}

int TopMenuController::GetRecordingStatus() const
{
    const auto locked = room.lock();
    // The value -1 stands for no room and is outside the room's own statuses that the helpers
    // above test for.
    return locked ? locked->GetRecording().GetStatus() : -1;
}

bool TopMenuController::CanStartRecording() const
{
    return IsStartable(GetRecordingStatus());
}

bool TopMenuController::IsRecordingLoading() const
{
    return IsLoading(GetRecordingStatus());
}

bool TopMenuController::IsRecording() const
{
    return IsRunning(GetRecordingStatus());
}

int TopMenuController::GetRecordingTime() const
{
    const auto locked = room.lock();
    const auto recording = locked ? locked->GetServices().GetRecordingManager() : nullptr;
    return recording ? static_cast<int>(recording->GetRecordingTimestamp()) : 0;
}

bool TopMenuController::IsDeviceSettingsOpened() const
{
    const auto locked = room.lock();
    return locked && locked->GetDialogs().IsMainDeviceSettingsOpened();
}

void TopMenuController::toggleRecording()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    // The status is read at the click, not taken from what the button shows. Only 0 and 6 lead to
    // the start dialog; any other value, such as 3, goes to Stop.
    if (IsStartable(locked->GetRecording().GetStatus()))
        locked->GetDialogs().ShowStartRecordingModal();
    else
        locked->GetRecording().Stop();
}

void TopMenuController::showDeviceSettingsModal()
{
    if (const auto locked = room.lock())
        locked->GetDialogs().ShowMainDeviceSettingsModal();
}

void TopMenuController::showRoomAccess()
{
    if (const auto locked = room.lock())
        locked->GetDialogs().ShowRoomAccessPopup();
}

void TopMenuController::showRoomSettings()
{
    if (const auto locked = room.lock())
        locked->GetDialogs().ShowRoomSettingsPopup();
}

void TopMenuController::showRecordings()
{
    if (const auto locked = room.lock())
        OpenRecordingsPage(locked->GetDetails().GetRoomHash());
}

void TopMenuController::showLiveChatModal()
{
    if (const auto locked = room.lock())
        locked->GetDialogs().ShowSupportChat();
}

void TopMenuController::showHelpCenterModal()
{
    OpenHelpCenter();
}

void TopMenuController::copyRoomLink()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    CopyToClipboard(QString::fromStdString(locked->GetDetails().GetRoomLink()));
    ShowAppToast(Toast::Type::Success, {}, "Room link copied to your clipboard");
}

QString TopMenuController::SpecialInviteLink(const std::string &host, const std::string &token,
                                             const std::string &roomId)
{
    // The host is passed bare, since the scheme is added here. The token is the last part of the
    // path and the room id follows as the query value.
    return QString::fromStdString("https://" + host + "/accept_special_invite/" + token + "?roomId=" + roomId);
}

void TopMenuController::copySpecialInviteLink()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    using Corvanta::Backend::BackendAPIService;
    // The callback below holds its own copy of this pointer, so the service still exists when the
    // activation is requested, after this method has returned.
    const std::shared_ptr<BackendAPIService> service = BackendAPIService::Instance();
    // Taken at the click: a later change of the connection or the room does not alter this link.
    const std::string host = service->GetConnectionInfo().hostname;
    const std::string roomId = locked->GetRoomId();
    // A link the service has not activated would be refused to whoever receives it, so it reaches the
    // clipboard only once the activation succeeded. Every step runs on this controller's thread and
    // only while the controller exists.
    ThenOnThreadOf(this, service->GenerateSpecialInvite(roomId),
                   [this, service, roomId](const Corvanta::Backend::GeneratedSpecialInviteEntity &generated) {
                       // Copied because the generated entity is only borrowed for this call, while
                       // the token is needed after the activation has finished.
                       const std::string token = generated.token;
                       // The activation's continuation returns the token, which makes it the
                       // result of the inner future. The unwrap that follows flattens the nested
                       // future, so the next step receives the token itself, and a failure of
                       // either request reaches the handlers below.
                       return FinishedOnThreadOf(
                           this, service->ActivateSpecialInvite(roomId, token).then([token] { return token; }));
                   })
        .unwrap()
        .then(this,
              [host, roomId](const std::string &token) {
                  // Skipped when generation or activation failed, so the clipboard then keeps its
                  // earlier content.
                  CopyToClipboard(SpecialInviteLink(host, token, roomId));
                  ShowAppToast(Toast::Type::Success, {}, "Single-use room link copied to your clipboard");
              })
        .onFailed(this,
                  [](const Corvanta::HTTP::Exception &failure) {
                      // Handles failures that carry an HTTP status. Once handled here, the failure
                      // does not reach the general handler after it, so one toast appears.
                      LOG(Corvanta::Logger::Error, "LiveRoom", "Error getting single-use room link: code=%i, %s",
                          failure.GetHttpStatusCode(), failure.GetDescription().c_str());
                      ShowAppToast(Toast::Type::Error, {}, "Failed to generate a single-use room link");
                  })
        .onFailed(this, [] {
            // Takes whatever the typed handler did not match. It must stay last, as it would
            // otherwise catch the HTTP failures too and their code would be lost; 0 is logged
            // because no status is known.
            LOG(Corvanta::Logger::Error, "LiveRoom", "Error getting single-use room link: code=%i, %s", 0,
                "unexpected failure");
            ShowAppToast(Toast::Type::Error, {}, "Failed to generate a single-use room link");
        });
}
