#pragma once

#include "DashboardRoomInfo.h"

#include <Corvanta/Backend/AccountInfoEntity.h>
#include <Corvanta/Backend/DashboardEntities.h>

#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

// The signed-in user's dashboard: the account, the rooms with the user's rights in each, the unused
// room credits and the admin portal right. Fetched as one request, polled silently every 10 seconds,
// and announced only when something really changed, so that the room grid is not rebuilt each poll.
class DashboardState : public QObject, public std::enable_shared_from_this<DashboardState> {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ IsLoading NOTIFY IsLoadingChanged)
    Q_PROPERTY(QList<DashboardRoomInfo *> dashboardRooms READ GetDashboardRooms NOTIFY DashboardRoomsChanged)
    Q_PROPERTY(QList<Corvanta::Backend::CreditEntity *> unusedCredits READ GetUnusedCredits NOTIFY UnusedCreditsChanged)
    Q_PROPERTY(int unusedCreditsCount READ GetUnusedCreditsCount NOTIFY UnusedCreditsChanged)
    Q_PROPERTY(QString userDisplayName READ GetUserDisplayName NOTIFY AccountInfoChanged)
    Q_PROPERTY(QString userId READ GetUserId NOTIFY AccountInfoChanged)
    Q_PROPERTY(QString userEmail READ GetUserEmail NOTIFY AccountInfoChanged)
    Q_PROPERTY(bool isUserAuthVerified READ IsUserAuthVerified NOTIFY AccountInfoChanged)
    Q_PROPERTY(bool isUserGuest READ IsUserGuest NOTIFY AccountInfoChanged)
    Q_PROPERTY(bool didUserLogInWithSSO READ DidUserLogInWithSSO NOTIFY AccountInfoChanged)
    Q_PROPERTY(bool canViewAdminPortal READ CanViewAdminPortal NOTIFY CanViewAdminPortalChanged)
public:
    static std::shared_ptr<DashboardState> Create(const Corvanta::Backend::AccountInfoEntity &account);
    explicit DashboardState(const Corvanta::Backend::AccountInfoEntity &account);
    ~DashboardState() override;

    // An explicit refresh shows loading and retries a failed fetch twice at once; a silent one does neither.
    void Refresh(bool showLoading);
    void SetAccountInfo(const std::optional<Corvanta::Backend::AccountInfoEntity> &account);

    bool IsLoading() const { return isLoading; }
    QList<DashboardRoomInfo *> GetDashboardRooms() const;
    QList<Corvanta::Backend::CreditEntity *> GetUnusedCredits() const;
    int GetUnusedCreditsCount() const;
    QString GetUserDisplayName() const;
    QString GetUserId() const;
    QString GetUserEmail() const;
    bool IsUserAuthVerified() const { return accountInfo.isMfaVerified; }
    bool IsUserGuest() const { return accountInfo.isGuest; }
    bool DidUserLogInWithSSO() const { return accountInfo.isSso; }
    bool CanViewAdminPortal() const { return canViewAdminPortal; }

signals:
    void ConnectionErrorEncountered();
    void IsLoadingChanged(bool isLoading);
    void DashboardRoomsChanged();
    void UnusedCreditsChanged();
    void AccountInfoChanged();
    void CanViewAdminPortalChanged();

private:
    using RoomsFuture = QFuture<std::vector<Corvanta::Backend::DashboardRoomEntity>>;
    using PermissionsFuture = QFuture<Corvanta::Backend::PermissionsEntity>;
    using CreditsFuture = QFuture<std::vector<Corvanta::Backend::CreditEntity>>;

    void FetchDashboardData(bool showLoading, int retriesLeft);
    void WatchDashboardRooms(const RoomsFuture &roomsFuture, int retriesLeft);
    void OnDashboardRoomsFinished(QFutureWatcher<std::vector<Corvanta::Backend::DashboardRoomEntity>> *watcher,
                                  int retriesLeft);
    void OnDashboardDataFetched(const RoomsFuture &roomsFuture, const PermissionsFuture &permissionsFuture,
                                const CreditsFuture &creditsFuture, bool showLoading, int retriesLeft);
    void HandleFetchFailure(bool showLoading, int retriesLeft);
    void ApplyUnusedCredits(const std::vector<Corvanta::Backend::CreditEntity> &credits);
    // Puts new records for `values` in place of the rooms and announces them, unless the rooms show them already.
    void ApplyRooms(const std::vector<DashboardRoomInfo::Values> &values);
    // The rooms' values, newest first, with the user's rights in each.
    static std::vector<DashboardRoomInfo::Values>
    RoomValues(std::vector<Corvanta::Backend::DashboardRoomEntity> roomEntities,
               const Corvanta::Backend::PermissionsEntity &permissions);
    static bool HasRoomPermission(const Corvanta::Backend::PermissionsEntity &permissions,
                                  const Corvanta::Backend::DashboardRoomEntity &room, int code);
    void SetIsLoading(bool loading);
    void ScheduleRefresh();

    QTimer refreshTimer;
    bool isLoading = false;
    QList<QSharedPointer<DashboardRoomInfo>> rooms;
    Corvanta::Backend::AccountInfoEntity accountInfo;
    QList<QSharedPointer<Corvanta::Backend::CreditEntity>> unusedCredits;
    bool canViewAdminPortal = false;
};
