/*
 * Builds the room settings pop-up, fills its pickers from back-end answers and sends the create or
 * edit request. A new room starts from the unused credits: the selected credit leads to its
 * organisation, whose features decide the access options. An existing room skips the credits and
 * uses its own features. Answers are handled on the GUI thread behind a guarded pointer, since the
 * pop-up may be closed while a request runs. Both lists are rebuilt whole, and the old entries are
 * deleted only after the change has been announced.
 */
#include "RoomSettingsController.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/RoomAccess.h"
#include "room/ViewContext.h"
#include "services/AppToast.h"
#include "utils/LoadableState.h"

#include <Corvanta/Backend/BackendAPIService.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

namespace {

// Both labels stand for the same option, with value 0; only the text differs.
const QString PrivateLabel = QStringLiteral("Private");
const QString PrivateMfaLabel = QStringLiteral("Private MFA room");

ListItem *MakeListItem(const QString &name, int value, const QString &stringValue)
{
    auto *item = new ListItem(name, value, stringValue);
    // The item has no parent, so the engine is told not to collect it. The controller deletes it
    // through DiscardLater.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

// QML may read the entries of a replaced list until it has handled the list's change signal.
void DiscardLater(const QList<ListItem *> &items)
{
    // deleteLater puts the deletion off until control is back in the event loop.
    for (ListItem *item : items)
        item->deleteLater();
}

QVariantList AsObjects(const QList<ListItem *> &items)
{
    QVariantList objects;
    // Stored as QObject pointers, through which QML reads the name, value and stringValue
    // properties. The list does not own the entries.
    for (ListItem *item : items)
        objects.append(QVariant::fromValue<QObject *>(item));
    return objects;
}

bool Contains(const std::set<int> &features, RoomAccess::Feature feature)
{
    return features.count(feature) > 0;
}

} // namespace

RoomSettingsController::RoomSettingsController() : settingsState(new LoadableState<bool>(this)) {}

// The pop-up's pickers are destroyed after this destructor has run and may still read the entries.
RoomSettingsController::~RoomSettingsController()
{
    // Needed because the entries have no parent that would delete them along with the controller.
    DiscardLater(organizationList);
    DiscardLater(privacyList);
}

QQuickItem *RoomSettingsController::LoadPopup(const std::shared_ptr<ViewContext> &window, QQuickItem *parent,
                                              bool forNewRoom)
{
    // Both are needed: the window gives the scene, and the parent both shows and owns the pop-up.
    if (!window || !parent)
        return nullptr;
    return qobject_cast<QQuickItem *>(CreateSceneObject(
        SceneWindowOf(window), QUrl(QStringLiteral("qrc:/corvanta/gui/components/RoomSettings/RoomSettingsPopup.qml")),
        [&](QObject *object) {
            auto *popup = qobject_cast<QQuickItem *>(object);
            // The controller sits somewhere inside the pop-up's document, so it is searched for by
            // object name at any depth. A document without one is refused.
            auto *controller = popup ? popup->findChild<RoomSettingsController *>(
                                           QStringLiteral("roomSettingsController"), Qt::FindChildrenRecursively)
                                     : nullptr;
            if (!controller)
                return false;
            // Set before completion, so that the pop-up's first bindings see what kind of pop-up it is.
            controller->isNewRoom = forNewRoom;
            // The two parents do different jobs: the first deletes the pop-up along with its
            // parent, the second places it on screen. Setting the visual parent alone would leave
            // it without an owner.
            popup->setParent(parent);
            popup->setParentItem(parent);
            return true;
        }));
}

QQuickItem *RoomSettingsController::CreateNewRoomPopup(const std::shared_ptr<ViewContext> &window, QQuickItem *parent)
{
    QQuickItem *popup = LoadPopup(window, parent, true);
    auto *controller = popup ? popup->findChild<RoomSettingsController *>(QStringLiteral("roomSettingsController"),
                                                                          Qt::FindChildrenRecursively)
                             : nullptr;
    if (!controller)
        return nullptr;
    QPointer<RoomSettingsController> guard(controller);
    // The pop-up is returned before the credits arrive, so it opens with an empty organisation
    // list and fills in later. The guard covers a pop-up closed in the meantime.
    Corvanta::Backend::BackendAPIService::Instance()->GetUnusedCredits().then(
        QCoreApplication::instance(), [guard](const std::vector<Corvanta::Backend::CreditEntity> &credits) {
            if (guard)
                guard->BuildOrganizationList(credits);
        });
    return popup;
}

QQuickItem *RoomSettingsController::Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent,
                                         const QString &roomId, const QString &roomName, bool isPublic)
{
    QQuickItem *popup = LoadPopup(window, parent, false);
    auto *controller = popup ? popup->findChild<RoomSettingsController *>(QStringLiteral("roomSettingsController"),
                                                                          Qt::FindChildrenRecursively)
                             : nullptr;
    if (!controller)
        return nullptr;
    // Runs after the pop-up is complete, so the name reaches the bindings through its change
    // signal.
    controller->Initialize(roomId.toStdString(), roomName, isPublic);
    return popup;
}

void RoomSettingsController::Initialize(const std::string &id, const QString &name, bool isPublicRoom)
{
    // EditRoom sends this id later, so it has to be set before the user can save.
    roomId = id;
    // No signal yet: the privacy list, whose signal announces the flag, is still empty.
    isPublic = isPublicRoom;
    SetRoomName(name);
    QPointer<RoomSettingsController> guard(this);
    Corvanta::Backend::BackendAPIService::Instance()->GetFeaturesByRoomID(roomId).then(
        QCoreApplication::instance(), [guard](const Corvanta::Backend::RoomAccessEntity::FeaturesResponse &answer) {
            if (!guard)
                return;
            guard->roomFeatures = answer.features;
            // An existing room gets the plain label whatever its features; the label that names
            // MFA is used for new rooms only.
            guard->BuildPrivacyList(false, PrivateLabel);
        });
}

void RoomSettingsController::SetRoomName(const QString &name)
{
    // An unchanged name emits nothing, which also stops a two-way binding from going round in
    // circles.
    if (name == roomName)
        return;
    roomName = name;
    emit RoomNameChanged();
}

void RoomSettingsController::SetCreditSelected(const QString &creditId)
{
    // Choosing the same credit again sends no second request.
    if (creditId == credit)
        return;
    credit = creditId;
    // The credit must already be in the table, which BuildOrganizationList fills before it selects
    // one.
    const std::string organizationId = creditTable[creditId.toStdString()].organizationId;
    QPointer<RoomSettingsController> guard(this);
    // The answer that arrives last decides the options, whichever credit it was asked for.
    Corvanta::Backend::BackendAPIService::Instance()->GetFeaturesByOrganizationID(organizationId).then(
        QCoreApplication::instance(), [guard](const Corvanta::Backend::RoomAccessEntity::FeaturesResponse &answer) {
            if (!guard)
                return;
            // Stored before the list is built, because BuildPrivacyList reads the member and not
            // the answer.
            guard->organizationFeatures = answer.features;
            guard->BuildPrivacyList(true, Contains(answer.features, RoomAccess::MfaRequired) ? PrivateMfaLabel
                                                                                             : PrivateLabel);
        });
    // Announced at once, without waiting for the features; the access options follow with their
    // own signal.
    emit CreditSelectedChanged();
}

QVariantList RoomSettingsController::GetOrganizationObjects() const
{
    return AsObjects(organizationList);
}

QVariantList RoomSettingsController::GetPrivacyObjects() const
{
    return AsObjects(privacyList);
}

LoadableStateBase *RoomSettingsController::GetSettingsState() const
{
    return settingsState;
}

void RoomSettingsController::BuildOrganizationList(const std::vector<Corvanta::Backend::CreditEntity> &credits)
{
    // The old entries are set aside and the list starts empty, so nothing is carried over or
    // listed twice.
    const QList<ListItem *> replaced = std::exchange(organizationList, {});
    for (const auto &entry : credits) {
        // Entries are added or overwritten by id and never removed, so a credit from an earlier
        // answer can still be looked up.
        creditTable[entry.id] = entry;
        organizationList.append(MakeListItem(QString::fromStdString(entry.organizationName), 0,
                                             QString::fromStdString(entry.id)));
    }
    // The first credit is preselected only when none is chosen: with "c1" and "c2" and no choice
    // yet, "c1" is taken and its features are requested. A choice made earlier survives a rebuild.
    if (!credits.empty() && credit.isEmpty())
        SetCreditSelected(QString::fromStdString(credits.front().id));
    emit OrganizationListChanged();
    // Comes after the signal, so that QML is told of the new list before the old entries are due
    // for deletion.
    DiscardLater(replaced);
}

void RoomSettingsController::BuildPrivacyList(bool forNewRoom, const QString &privateLabel)
{
    const QList<ListItem *> replaced = std::exchange(privacyList, {});
    // A new room may be open only if its organisation permits open rooms and requires neither MFA
    // nor the watermark: {OpenRoomPermitted} gives Open and Private, and adding ForensicWatermark
    // leaves Private alone. For an existing room only MFA rules it out, but an empty feature set
    // does not offer it either.
    const bool openOffered = forNewRoom ? Contains(organizationFeatures, RoomAccess::OpenRoomPermitted)
                                              && !Contains(organizationFeatures, RoomAccess::MfaRequired)
                                              && !Contains(organizationFeatures, RoomAccess::ForensicWatermark)
                                        : !roomFeatures.empty() && !Contains(roomFeatures, RoomAccess::MfaRequired);
    if (openOffered)
        privacyList.append(MakeListItem(QStringLiteral("Open"), 1, QString()));
    // Offered in every case, so the picker is never empty once built. The value is 0 here and 1
    // for the open option.
    privacyList.append(MakeListItem(privateLabel, 0, QString()));
    // Also the change signal of isPublic, so the chosen access is read again together with the new
    // options.
    emit PrivacyListChanged();
    DiscardLater(replaced);
}

bool RoomSettingsController::AcceptName(const QString &name)
{
    if (!name.isEmpty())
        return true;
    // An empty name does not leave the pop-up open for another try: its removal is asked for and
    // no request is sent.
    ShowAppToast(Toast::Type::Error, {}, "Room name cannot be empty");
    emit RoomSettingsPopupDeleted();
    return false;
}

// The continuations below run on the GUI thread with the application as context, so that a failure
// is still shown after the pop-up has gone; the guard keeps them off a deleted controller.
void RoomSettingsController::createRoom(const QString &name, bool isPublicRoom)
{
    if (!AcceptName(name))
        return;
    QPointer<RoomSettingsController> guard(this);
    QObject *app = QCoreApplication::instance();
    // The state receives true or false and not a failed future, because the failure is turned into
    // a value at the end of the chain.
    settingsState->Load(
        Corvanta::Backend::BackendAPIService::Instance()
            ->CreateRoom(credit.toStdString(), name.toStdString(), isPublicRoom)
            .then(app,
                  [guard](const Corvanta::Backend::DashboardRoomEntity &room) {
                      if (guard) {
                          // The hash is announced before the removal is asked for, so a listener
                          // can act on the new room while the pop-up still exists.
                          emit guard->RoomCreated(room.hash);
                          emit guard->RoomSettingsPopupDeleted();
                      }
                      return true;
                  })
            .onFailed(app, [guard] {
                ShowAppToast(Toast::Type::Error, {}, "Error encountered creating room");
                if (guard)
                    emit guard->RoomSettingsPopupDeleted();
                // Also reached when the continuation above throws, since the handler covers the
                // whole chain before it.
                return false;
            }));
}

void RoomSettingsController::editRoom(const QString &name, bool isPublicRoom)
{
    if (!AcceptName(name))
        return;
    QPointer<RoomSettingsController> guard(this);
    QObject *app = QCoreApplication::instance();
    // Works on the room given to Initialize; the credit plays no part in an edit.
    settingsState->Load(Corvanta::Backend::BackendAPIService::Instance()
                            ->EditRoom(roomId, name.toStdString(), isPublicRoom)
                            .then(app,
                                  [guard] {
                                      if (guard) {
                                          // Carries no data, so a listener that shows the room has
                                          // to get the new name and access by itself.
                                          emit guard->RoomUpdated();
                                          emit guard->RoomSettingsPopupDeleted();
                                      }
                                      return true;
                                  })
                            .onFailed(app, [guard] {
                                ShowAppToast(Toast::Type::Error, {}, "Error encountered editing room");
                                // The removal is asked for after a failure too, so the user has to
                                // open the pop-up again to retry.
                                if (guard)
                                    emit guard->RoomSettingsPopupDeleted();
                                return false;
                            }));
}
