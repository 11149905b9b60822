#pragma once

#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ViewContext;
namespace Corvanta::Backend {
struct RoomInviteEntity;
}

// The native side of the room access pop-up (object name "roomAccessController"): the room's link, a
// single-use link for a private room, and who is invited to the room or holds a role in it. The pop-up's
// QML asks for its removal through RoomAccessPopupDeleted; the opener's caller removes it.
class RoomAccessSettingsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool roomSpecialInviteAvailable READ IsRoomSpecialInviteAvailable NOTIFY RoomSpecialInviteAvailableChanged)
    Q_PROPERTY(bool roomIsViewOnly READ IsRoomViewOnly NOTIFY RoomIsViewOnlyChanged)
    Q_PROPERTY(QString roomLink READ GetRoomLink WRITE SetRoomLink NOTIFY RoomLinkChanged)
    Q_PROPERTY(QString roomSpecialInvite READ GetRoomSpecialInvite NOTIFY SpecialInviteLinkChanged)
    Q_PROPERTY(int roomSpecialInviteExpiration READ GetRoomSpecialInviteExpiration NOTIFY SpecialInviteExpirationChanged)
    Q_PROPERTY(QVariantList inviteList READ GetInviteList NOTIFY InviteListChanged)
public:
    // Builds the pop-up under `parent` and starts loading the room's links and invites. Null when
    // nothing was opened.
    static QQuickItem *Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent, const std::string &roomHash,
                            const std::string &roomId, bool isPublic);

    // Whole minutes, truncated toward zero.
    static int ExpirationMinutes(int seconds) { return seconds / 60; }

    bool IsRoomSpecialInviteAvailable() const;
    bool IsRoomViewOnly() const { return isViewOnly; }
    QString GetRoomLink() const { return roomLink; }
    // Always announced, also when unchanged.
    void SetRoomLink(const QString &link);
    // The single-use link while it is offered, else why it is not (empty for a public room).
    QString GetRoomSpecialInvite() const;
    int GetRoomSpecialInviteExpiration() const { return specialInviteExpiration; }
    // Built anew on each read: contributors before viewers, e-mail invites before users.
    QVariantList GetInviteList() const;

    // `role`: 0 contributor, 1 viewer. The list is reloaded once the service has taken the request.
    Q_INVOKABLE void addRoomInvites(const QVariantList &emails, int role);
    // `inviteId` is the invited e-mail address.
    Q_INVOKABLE void removeRoomInvite(const QString &inviteId, int role);
    // Activates the offered single-use link; only once the service has accepted it is the link put on
    // the clipboard. A fresh link is requested afterwards.
    Q_INVOKABLE void activateRoomInvite();
    Q_INVOKABLE void showCopyToast();

signals:
    void RoomLinkChanged();
    void SpecialInviteLinkChanged();
    void SpecialInviteExpirationChanged();
    void InviteListChanged();
    void RoomSpecialInviteAvailableChanged();
    void RoomIsViewOnlyChanged();
    void RoomAccessPopupDeleted();

private:
    struct RoleInvites {
        std::vector<std::string> emails;
        std::vector<std::pair<std::string, std::string>> users;
    };

    void Initialize(const std::string &hash, const std::string &id, bool isPublic);
    void LoadInvites();
    void GenerateRoomInvite();
    void SetRoomFeatures(const std::set<int> &features);
    QString SpecialInviteLink() const;

    std::string hostname;
    QString roomLink;
    std::string roomId;
    std::string roomHash;
    bool isPrivateRoom = false;
    bool requiresMfa = false;
    bool hasForensicWatermark = false;
    bool isViewOnly = false;
    std::string specialInviteToken;
    int specialInviteExpiration = 0;
    std::set<int> roomFeatures;
    RoleInvites viewerInvites;
    RoleInvites contributorInvites;
};
