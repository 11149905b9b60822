#include "RoomAccessSettingsController.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/RoomAccess.h"
#include "room/ViewContext.h"
#include "services/AppToast.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RoomInviteEntity.h>

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QPointer>

using Corvanta::Backend::BackendAPIService;
using Corvanta::Backend::RoomInviteEntity;

// Every answer below is applied on the GUI thread (the application is the continuations' context) and
// only while the controller exists: the pop-up may be closed while requests are outstanding.

QQuickItem *RoomAccessSettingsController::Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent,
                                               const std::string &roomHash, const std::string &roomId,
                                               bool isPublic)
{
    if (!window || !parent)
        return nullptr;
    RoomAccessSettingsController *controller = nullptr;
    auto *popup = qobject_cast<QQuickItem *>(CreateSceneObject(
        SceneWindowOf(window),
        QUrl(QStringLiteral("qrc:/corvanta/gui/components/RoomAccessSettings/RoomAccessSettingsContainer.qml")),
        [&](QObject *object) {
            auto *item = qobject_cast<QQuickItem *>(object);
            controller = item ? item->findChild<RoomAccessSettingsController *>(QStringLiteral("roomAccessController"),
                                                                                Qt::FindChildrenRecursively)
                              : nullptr;
            if (!controller)
                return false;
            item->setParent(parent);
            item->setParentItem(parent);
            return true;
        }));
    if (!popup)
        return nullptr;
    controller->Initialize(roomHash, roomId, isPublic);
    return popup;
}

void RoomAccessSettingsController::Initialize(const std::string &hash, const std::string &id, bool isPublic)
{
    hostname = BackendAPIService::Instance()->GetHostname();
    roomHash = hash;
    roomId = id;
    isPrivateRoom = !isPublic;
    SetRoomLink(QString::fromStdString("https://" + hostname + "/rooms/" + roomHash));
    LoadInvites();
    GenerateRoomInvite();
}

bool RoomAccessSettingsController::IsRoomSpecialInviteAvailable() const
{
    return isPrivateRoom && !requiresMfa && !hasForensicWatermark && !specialInviteToken.empty();
}

void RoomAccessSettingsController::SetRoomLink(const QString &link)
{
    roomLink = link;
    emit RoomLinkChanged();
}

QString RoomAccessSettingsController::SpecialInviteLink() const
{
    return QString::fromStdString("https://" + hostname + "/accept_special_invite/" + specialInviteToken
                                  + "?roomId=" + roomId);
}

QString RoomAccessSettingsController::GetRoomSpecialInvite() const
{
    if (IsRoomSpecialInviteAvailable())
        return SpecialInviteLink();
    if (requiresMfa)
        return QStringLiteral("Room requires MFA");
    if (hasForensicWatermark)
        return QStringLiteral("Forensic watermark");
    return {};
}

QVariantList RoomAccessSettingsController::GetInviteList() const
{
    QVariantList entries;
    const std::pair<const RoleInvites *, int> groups[] = {{&contributorInvites, RoomInviteEntity::Contributor},
                                                          {&viewerInvites, RoomInviteEntity::Viewer}};
    for (const auto &[invites, role] : groups) {
        for (const std::string &email : invites->emails)
            entries.append(QVariantMap{{"email", QString::fromStdString(email)}, {"role", role}});
        for (const auto &[id, name] : invites->users)
            entries.append(QVariantMap{
                {"id", QString::fromStdString(id)}, {"name", QString::fromStdString(name)}, {"role", role}});
    }
    return entries;
}

void RoomAccessSettingsController::LoadInvites()
{
    QPointer<RoomAccessSettingsController> guard(this);
    BackendAPIService::Instance()->InvitesByRoomId(roomId).then(
        QCoreApplication::instance(), [guard](const RoomInviteEntity &answer) {
            if (!guard)
                return;
            const auto take = [](const RoomInviteEntity::RoleInvites &source) {
                RoleInvites invites{source.emails, {}};
                for (const auto &user : source.users)
                    invites.users.emplace_back(user.id, user.name);
                return invites;
            };
            guard->viewerInvites = take(answer.viewers);
            guard->contributorInvites = take(answer.contributors);
            emit guard->InviteListChanged();
        });
}

void RoomAccessSettingsController::GenerateRoomInvite()
{
    QPointer<RoomAccessSettingsController> guard(this);
    QObject *app = QCoreApplication::instance();
    auto service = BackendAPIService::Instance();
    QFuture<Corvanta::Backend::GeneratedSpecialInviteEntity> invite = service->GenerateSpecialInvite(roomId);
    // The token is taken only once the features are known, so that availability never shows a link
    // that the room's features rule out.
    service->GetFeaturesByRoomID(roomId)
        .then(app,
              [guard](const Corvanta::Backend::RoomAccessEntity::FeaturesResponse &answer) {
                  if (guard)
                      guard->SetRoomFeatures(answer.features);
              })
        .onFailed(app, [] { qDebug() << "Room features unavailable"; })
        .then(app, [guard, invite, app]() mutable {
            invite.then(app, [guard](const Corvanta::Backend::GeneratedSpecialInviteEntity &generated) {
                if (!guard)
                    return;
                guard->specialInviteToken = generated.token;
                emit guard->SpecialInviteLinkChanged();
                emit guard->RoomSpecialInviteAvailableChanged();
            });
        });
    service->GetSpecialInviteExpiration(roomId).then(
        app, [guard](const Corvanta::Backend::SpecialInviteExpirationTimeEntity &expiration) {
            if (!guard)
                return;
            guard->specialInviteExpiration = ExpirationMinutes(expiration.seconds);
            emit guard->SpecialInviteExpirationChanged();
        });
}

void RoomAccessSettingsController::SetRoomFeatures(const std::set<int> &features)
{
    roomFeatures = features;
    isViewOnly = roomFeatures.count(RoomAccess::ViewOnly) > 0;
    requiresMfa = roomFeatures.count(RoomAccess::MfaRequired) > 0;
    hasForensicWatermark = roomFeatures.count(RoomAccess::ForensicWatermark) > 0;
    emit RoomSpecialInviteAvailableChanged();
    emit SpecialInviteLinkChanged();
    emit RoomIsViewOnlyChanged();
}

void RoomAccessSettingsController::addRoomInvites(const QVariantList &emails, int role)
{
    std::vector<std::string> addresses;
    addresses.reserve(emails.size());
    for (const QVariant &email : emails)
        addresses.push_back(email.toString().toStdString());
    QPointer<RoomAccessSettingsController> guard(this);
    BackendAPIService::Instance()
        ->CreateRoomInvite(roomId, addresses, static_cast<RoomInviteEntity::InviteRole>(role))
        .then(QCoreApplication::instance(), [guard] {
            if (guard)
                guard->LoadInvites();
        });
}

void RoomAccessSettingsController::removeRoomInvite(const QString &inviteId, int role)
{
    QPointer<RoomAccessSettingsController> guard(this);
    BackendAPIService::Instance()
        ->DeleteRoomInvite(roomId, inviteId.toStdString(), static_cast<RoomInviteEntity::InviteRole>(role))
        .then(QCoreApplication::instance(), [guard] {
            if (guard)
                guard->LoadInvites();
        });
}

void RoomAccessSettingsController::activateRoomInvite()
{
    QPointer<RoomAccessSettingsController> guard(this);
    QObject *app = QCoreApplication::instance();
    // The link as offered now: a later token must not end up on the clipboard in its place.
    const QString link = SpecialInviteLink();
    // A link that the service has not activated would be refused to whoever receives it, so it is
    // handed out only once the activation succeeded.
    BackendAPIService::Instance()
        ->ActivateSpecialInvite(roomId, specialInviteToken)
        .then(app,
              [link] {
                  if (QClipboard *clipboard = QGuiApplication::clipboard())
                      clipboard->setText(link);
                  ShowAppToast(Toast::Type::Success, {}, "Single-use room link copied to your clipboard");
              })
        .onFailed(app, [] {
            ShowAppToast(Toast::Type::Error, {}, "The single-use room link could not be activated. Please try again.");
        })
        .then(app, [guard] {
            if (guard)
                guard->GenerateRoomInvite();
        });
}

void RoomAccessSettingsController::showCopyToast()
{
    ShowAppToast(Toast::Type::Success, {}, "Room link copied to your clipboard");
}
