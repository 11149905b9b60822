#pragma once

#include "room/RoomAccess.h"
#include "room/StreamItem.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class ConnectivityPanelController;
class LiveRoom;

// The live room's top menu bar. It keeps no room state of its own: every value is read from the room
// when QML asks for it, and the room's change signals are passed on under the bar's own names, so the
// bar never shows a stale copy. Bound by the live-room view once the view has loaded.
class TopMenuController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ GetUserId NOTIFY UserIdChanged)
    Q_PROPERTY(QString userDisplayName READ GetUserDisplayName NOTIFY UserDisplayNameChanged)
    Q_PROPERTY(QString userEmail READ GetUserEmail NOTIFY UserEmailChanged)
    Q_PROPERTY(QString userDeviceId READ GetUserId NOTIFY UserDeviceIdChanged)
    Q_PROPERTY(QString userAuthType READ GetUserAuthType NOTIFY UserAuthTypeChanged)
    Q_PROPERTY(QString roomId READ GetRoomId NOTIFY RoomIdChanged)
    Q_PROPERTY(QString roomName READ GetRoomName NOTIFY RoomNameChanged)
    Q_PROPERTY(QString roomOwner READ GetRoomOwner NOTIFY RoomOwnerChanged)
    Q_PROPERTY(RoomAccess *roomAccess READ GetRoomAccess NOTIFY RoomAccessChanged)
    Q_PROPERTY(bool isRoomLocked READ IsRoomLocked NOTIFY IsRoomLockedChanged)
    Q_PROPERTY(bool isSpecialInviteAvailable READ IsSpecialInviteAvailable NOTIFY IsSpecialInviteAvailableChanged)
    Q_PROPERTY(int roomMode READ GetRoomMode NOTIFY RoomModeChanged)
    Q_PROPERTY(int participantCount READ GetParticipantCount NOTIFY ParticipantListChanged)
    Q_PROPERTY(StreamItem *stream READ GetStreamItem NOTIFY StreamChanged)
    Q_PROPERTY(QString streamId READ GetStreamId NOTIFY StreamIdChanged)
    Q_PROPERTY(bool canRecord READ CanRecord NOTIFY CanRecordChanged)
    Q_PROPERTY(bool canStartRecording READ CanStartRecording NOTIFY RecordingStatusChanged)
    Q_PROPERTY(bool isRecordingLoading READ IsRecordingLoading NOTIFY RecordingStatusChanged)
    Q_PROPERTY(bool isRecording READ IsRecording NOTIFY RecordingStatusChanged)
    Q_PROPERTY(int recordingTime READ GetRecordingTime NOTIFY RecordingTimeChanged)
    Q_PROPERTY(bool isDeviceSettingsOpened READ IsDeviceSettingsOpened NOTIFY IsDeviceSettingsOpenedChanged)

public:
    explicit TopMenuController(QQuickItem *parent = nullptr);
    ~TopMenuController() override;

    // Connects the room's change signals and announces every value once. Earlier connections stay:
    // the live-room view binds its bar once.
    void SetStreamRoom(std::weak_ptr<LiveRoom> room);
    // The local participant's own stream; an empty pointer clears it.
    void SetStream(std::shared_ptr<StreamItem> stream);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }

    QString GetUserId() const;
    QString GetUserDisplayName() const;
    QString GetUserEmail() const;
    QString GetUserAuthType() const;
    QString GetRoomId() const;
    QString GetRoomName() const;
    QString GetRoomOwner() const;
    RoomAccess *GetRoomAccess() const;
    bool IsRoomLocked() const;
    bool IsSpecialInviteAvailable() const;
    // The numbering of Types.RoomMode; Conference without a room.
    int GetRoomMode() const;
    int GetParticipantCount() const;
    StreamItem *GetStreamItem() const;
    QString GetStreamId() const;
    bool CanRecord() const;
    bool CanStartRecording() const;
    bool IsRecordingLoading() const;
    bool IsRecording() const;
    int GetRecordingTime() const;
    bool IsDeviceSettingsOpened() const;

    // "https://<host>/accept_special_invite/<token>?roomId=<room id>", as the deep-link parser accepts it.
    static QString SpecialInviteLink(const std::string &host, const std::string &token, const std::string &roomId);

    Q_INVOKABLE void toggleRecording();
    Q_INVOKABLE void showDeviceSettingsModal();
    Q_INVOKABLE void showRoomAccess();
    Q_INVOKABLE void showRoomSettings();
    Q_INVOKABLE void showRecordings();
    Q_INVOKABLE void showLiveChatModal();
    // Needs no room.
    Q_INVOKABLE void showHelpCenterModal();
    Q_INVOKABLE void copyRoomLink();
    Q_INVOKABLE void copySpecialInviteLink();

signals:
    void UserIdChanged();
    void UserDisplayNameChanged();
    void UserEmailChanged();
    void UserDeviceIdChanged();
    void UserAuthTypeChanged();
    void RoomIdChanged();
    void RoomNameChanged();
    void RoomOwnerChanged();
    void RoomAccessChanged();
    void IsRoomLockedChanged();
    void IsSpecialInviteAvailableChanged();
    void RoomModeChanged();
    void ParticipantListChanged();
    void CanRecordChanged();
    void RecordingStatusChanged();
    void RecordingTimeChanged();
    void StreamChanged();
    void StreamIdChanged();
    void IsDeviceSettingsOpenedChanged();

public slots:
    void OnRoomAccessChanged();

protected:
    void componentComplete() override;

private:
    QString ReadText(std::string (LiveRoom::*getter)() const) const;
    int GetRecordingStatus() const;
    // The connection dropdown's panel, looked up again only once the one found before is gone.
    ConnectivityPanelController *FindConnectivityPanel();
    void HandStreamToConnectivityPanel();

    std::weak_ptr<LiveRoom> room;
    std::shared_ptr<StreamItem> stream;
    QPointer<ConnectivityPanelController> connectivityPanel;
};
