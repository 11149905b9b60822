#pragma once

#include "ListItem.h"

#include <Corvanta/Backend/DashboardEntities.h>

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class LoadableStateBase;
class ViewContext;
template<typename T>
class LoadableState;
Q_MOC_INCLUDE("utils/LoadableState.h")

// The native side of the room settings pop-up (object name "roomSettingsController"): the organisation
// whose unused credit pays for a new room, the room's name and its access, and the create or edit
// request. It asks for the pop-up's removal through RoomSettingsPopupDeleted; the opener's caller
// removes it.
class RoomSettingsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roomName READ GetRoomName WRITE SetRoomName NOTIFY RoomNameChanged)
    Q_PROPERTY(bool isPublic READ IsPublic NOTIFY PrivacyListChanged)
    Q_PROPERTY(bool isNewRoom READ IsNewRoom CONSTANT)
    Q_PROPERTY(QString credit READ GetCredit WRITE SetCreditSelected NOTIFY CreditSelectedChanged)
    // Handed to QML as plain object lists, which its tools and models know; the entries are ListItems.
    Q_PROPERTY(QVariantList organizationList READ GetOrganizationObjects NOTIFY OrganizationListChanged)
    Q_PROPERTY(QVariantList privacyList READ GetPrivacyObjects NOTIFY PrivacyListChanged)
    Q_PROPERTY(LoadableStateBase *settingsState READ GetSettingsState CONSTANT)
public:
    RoomSettingsController();
    ~RoomSettingsController() override;

    // The pop-up for a new room under `parent`; the user's unused credits are requested at once.
    // Null when it cannot be built.
    static QQuickItem *CreateNewRoomPopup(const std::shared_ptr<ViewContext> &window, QQuickItem *parent);
    // The pop-up for an existing room under `parent`; the room's features are requested at once.
    static QQuickItem *Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent, const QString &roomId,
                            const QString &roomName, bool isPublic);

    QString GetRoomName() const { return roomName; }
    void SetRoomName(const QString &name);
    bool IsPublic() const { return isPublic; }
    bool IsNewRoom() const { return isNewRoom; }
    QString GetCredit() const { return credit; }
    // Requests the features of the credit's organisation, which decide the access options.
    void SetCreditSelected(const QString &creditId);
    QList<ListItem *> GetOrganizationList() const { return organizationList; }
    QList<ListItem *> GetPrivacyList() const { return privacyList; }
    LoadableStateBase *GetSettingsState() const;

    // The name is sent as typed (blanks included); an empty one is refused with a toast.
    Q_INVOKABLE void createRoom(const QString &name, bool isPublicRoom);
    Q_INVOKABLE void editRoom(const QString &name, bool isPublicRoom);

signals:
    void PrivacyListChanged();
    void OrganizationListChanged();
    void CreditSelectedChanged();
    void RoomNameChanged();
    void RoomSettingsPopupDeleted();
    void RoomCreated(std::string roomHash);
    void RoomUpdated();

protected:
    void Initialize(const std::string &id, const QString &name, bool isPublicRoom);

private:
    QVariantList GetOrganizationObjects() const;
    QVariantList GetPrivacyObjects() const;
    static QQuickItem *LoadPopup(const std::shared_ptr<ViewContext> &window, QQuickItem *parent, bool forNewRoom);
    void BuildOrganizationList(const std::vector<Corvanta::Backend::CreditEntity> &credits);
    void BuildPrivacyList(bool forNewRoom, const QString &privateLabel);
    // False (and the pop-up's removal asked for) when the name is empty.
    bool AcceptName(const QString &name);

    std::string roomId;
    QString roomName;
    bool isPublic = false;
    bool isNewRoom = false;
    QString credit;
    LoadableState<bool> *settingsState;
    QList<ListItem *> organizationList;
    QList<ListItem *> privacyList;
    std::map<std::string, Corvanta::Backend::CreditEntity> creditTable;
    std::set<int> organizationFeatures;
    std::set<int> roomFeatures;
};
