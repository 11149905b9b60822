/*
 * Keeps the dashboard's rooms, unused credits and admin-portal flag up to date by polling the
 * backend. A refresh starts three requests together; when all have finished, the outcome is taken
 * on the state's own thread, applied only if everything needed arrived, and the timer is set for
 * the next round. Signals go out only for parts that changed. The rooms request is also watched by
 * itself, to report connection errors. Instances must be owned by a shared_ptr, because the
 * completion handler holds a weak reference.
 */
#include "DashboardState.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>

#include <QPointer>

#include <algorithm>
#include <variant>

using Corvanta::Backend::CreditEntity;
using Corvanta::Backend::DashboardRoomEntity;
using Corvanta::Backend::PermissionsEntity;

namespace {

constexpr auto DashboardStateCategory = "Dashboard";
// Counted from the end of one fetch to the start of the next, not from start to start.
constexpr int RefreshIntervalMs = 10000;
// Retries after the first attempt, so a refresh that shows loading makes up to three attempts.
constexpr int ExplicitRetries = 2;

// Matched by HasRoomPermission against the codes the service lists for a room, so the numbers must
// stay as the service uses them.
enum RoomPermission : int {
    SeeRecordings = 10,
    Invite = 14,
    AttachDevice = 16,
    Update = 17,
    Delete = 18,
};

// A room without activity is ordered by its creation. The result refers into the room and must not
// outlive it.
const std::string &OrderingKey(const DashboardRoomEntity &room)
{
    return room.lastActivityAt.empty() ? room.createdAt : room.lastActivityAt;
}

// Newest first. std::string compares its bytes as unsigned values, a longer key after its own prefix,
// without case folding or locale: exactly the order the service's timestamps are written in.
bool CompareDashboardRooms(const DashboardRoomEntity &a, const DashboardRoomEntity &b)
{
    // Strictly greater, as sorting requires: two rooms with equal keys must not each come before
    // the other.
    return OrderingKey(a) > OrderingKey(b);
}

// Whether the rooms held show exactly `values`, in their order. The values are set against the records
// before any new record is made, so that a poll that brings nothing new builds no room objects.
bool SameRooms(const QList<QSharedPointer<DashboardRoomInfo>> &rooms, const std::vector<DashboardRoomInfo::Values> &values)
{
    // Both ends are passed, so lists of different length are unequal instead of being read past
    // the shorter one.
    return std::equal(rooms.begin(), rooms.end(), values.begin(), values.end(),
                      [](const auto &room, const DashboardRoomInfo::Values &value) {
                          // A null record matches nothing and so forces a rebuild.
                          return room && room->GetValues() == value;
                      });
}

} // namespace

std::shared_ptr<DashboardState> DashboardState::Create(const Corvanta::Backend::AccountInfoEntity &account)
{
    LOG(Corvanta::Logger::Debug, DashboardStateCategory, "Creating dashboard state");
    auto state = std::make_shared<DashboardState>(account);
    // Not possible in the constructor: weak_from_this() is empty until make_shared has finished,
    // and the fetch's outcome would be dropped.
    state->Refresh(true);
    return state;
}

DashboardState::DashboardState(const Corvanta::Backend::AccountInfoEntity &account) : accountInfo(account)
{
    // A child as well as a member, so that tests find it to step through the polling.
    refreshTimer.setParent(this);
    refreshTimer.setObjectName(QStringLiteral("refreshTimer"));
    // A timed poll shows no loading state and is not retried; the next poll takes that place.
    connect(&refreshTimer, &QTimer::timeout, this, [this] { Refresh(false); });
    connect(Corvanta::Backend::AccountService::Instance().get(),
            &Corvanta::Backend::AccountService::AccountInfoChanged, this, &DashboardState::SetAccountInfo);
}

DashboardState::~DashboardState() = default;

void DashboardState::Refresh(bool showLoading)
{
    // A poll still pending would otherwise fire in the middle of this fetch.
    refreshTimer.stop();
    FetchDashboardData(showLoading, showLoading ? ExplicitRetries : 0);
}

void DashboardState::SetAccountInfo(const std::optional<Corvanta::Backend::AccountInfoEntity> &account)
{
    // Without an account the last known one stays in place and nothing is signalled.
    if (!account)
        return;
    accountInfo = *account;
    emit AccountInfoChanged();
}

// The state keeps ownership: callers must not delete these records, nor keep the pointers past
// DashboardRoomsChanged, when the list has been replaced.
QList<DashboardRoomInfo *> DashboardState::GetDashboardRooms() const
{
    QList<DashboardRoomInfo *> list;
    for (const auto &room : rooms)
        if (room)
            list.append(room.get());
    return list;
}

// The pointers are borrowed in the same way, until UnusedCreditsChanged.
QList<Corvanta::Backend::CreditEntity *> DashboardState::GetUnusedCredits() const
{
    QList<Corvanta::Backend::CreditEntity *> list;
    for (const auto &credit : unusedCredits)
        if (credit)
            list.append(credit.get());
    return list;
}

int DashboardState::GetUnusedCreditsCount() const { return int(GetUnusedCredits().size()); }

QString DashboardState::GetUserDisplayName() const { return QString::fromStdString(accountInfo.displayName); }
QString DashboardState::GetUserId() const { return QString::fromStdString(accountInfo.userId); }
QString DashboardState::GetUserEmail() const { return QString::fromStdString(accountInfo.email); }

void DashboardState::FetchDashboardData(bool showLoading, int retriesLeft)
{
    const auto service = Corvanta::Backend::BackendAPIService::Instance();
    const RoomsFuture roomsFuture = service->GetDashboardRooms();
    const PermissionsFuture permissionsFuture = service->GetPermissions();
    // Guests make no credits request; a ready empty result stands in, so that the three futures
    // can be awaited alike.
    const CreditsFuture creditsFuture = accountInfo.isGuest
                                            ? Corvanta::Async::MakeReadyFuture(std::vector<CreditEntity>())
                                            : service->GetUnusedCredits();
    SetIsLoading(showLoading);
    WatchDashboardRooms(roomsFuture, retriesLeft);

    // The core finishes its futures on its own threads; the outcome is taken on the state's thread,
    // where its lists, signals and timer live, and never after the state is gone. The weak reference
    // keeps the state alive while it runs.
    ThenOnThreadOf(this, QtFuture::whenAll(roomsFuture, permissionsFuture, creditsFuture),
                   [weak = weak_from_this(), roomsFuture, permissionsFuture, creditsFuture, showLoading,
                    retriesLeft](const QList<std::variant<RoomsFuture, PermissionsFuture, CreditsFuture>> &) {
                       if (const auto state = weak.lock())
                           state->OnDashboardDataFetched(roomsFuture, permissionsFuture, creditsFuture, showLoading,
                                                         retriesLeft);
                   });
}

// Reports a failed rooms request to the user, independently of OnDashboardDataFetched, which only
// sees that a result is absent and not which exception caused it.
void DashboardState::WatchDashboardRooms(const RoomsFuture &roomsFuture, int retriesLeft)
{
    // Owned by the state, so that a watcher whose request outlives the state goes with it. It goes
    // after its finished signal only: a failed request also reports itself cancelled first, and a
    // watcher deleted on that could be gone before the failure reaches the handler.
    auto *watcher = new QFutureWatcher<std::vector<DashboardRoomEntity>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, guarded = QPointer(watcher), retriesLeft] { OnDashboardRoomsFinished(guarded, retriesLeft); });
    // Set after connecting, so that the finished signal of a future that is already done is not
    // missed.
    watcher->setFuture(roomsFuture);
}

void DashboardState::OnDashboardRoomsFinished(QFutureWatcher<std::vector<DashboardRoomEntity>> *watcher,
                                              int retriesLeft)
{
    if (!watcher)
        return;
    try {
        // Called only for its exception: result() rethrows what the request failed with, and the
        // rooms themselves are applied elsewhere.
        watcher->future().result();
    } catch (const Corvanta::Backend::Exception &) {
        // Only the last attempt reports. An explicit refresh counts 2, 1, 0, so its first two
        // failures stay silent, while a timed poll starts at 0 and reports at once.
        if (retriesLeft == 0)
            emit ConnectionErrorEncountered();
    } catch (const std::exception &exception) {
        LOG(Corvanta::Logger::Error, DashboardStateCategory, "Dashboard rooms request: unknown exception: %s", exception.what());
    }
    // Deferred, because this runs inside the watcher's own signal.
    watcher->deleteLater();
}

void DashboardState::OnDashboardDataFetched(const RoomsFuture &roomsFuture,
                                            const PermissionsFuture &permissionsFuture,
                                            const CreditsFuture &creditsFuture, bool showLoading, int retriesLeft)
{
    LOG(Corvanta::Logger::Debug, DashboardStateCategory, "Fetched dashboard data");
    // False for a failed or cancelled request, whose result() must not be read here. All checks
    // come before anything is applied, so a partial failure leaves the shown data as it was.
    if (!roomsFuture.isResultReadyAt(0)) {
        LOG(Corvanta::Logger::Error, DashboardStateCategory, "Error fetching dashboard data");
        HandleFetchFailure(showLoading, retriesLeft);
        return;
    }
    if (!permissionsFuture.isResultReadyAt(0)) {
        LOG(Corvanta::Logger::Error, DashboardStateCategory, "Error fetching user permissions");
        HandleFetchFailure(showLoading, retriesLeft);
        return;
    }
    std::vector<DashboardRoomEntity> roomEntities = roomsFuture.result();
    const PermissionsEntity permissions = permissionsFuture.result();
    std::vector<CreditEntity> credits;
    // The account is looked at again, as it may have changed since the request; for a guest the
    // credits end up empty.
    if (!accountInfo.isGuest) {
        if (!creditsFuture.isResultReadyAt(0)) {
            LOG(Corvanta::Logger::Error, DashboardStateCategory, "Error fetching unused credits");
            HandleFetchFailure(showLoading, retriesLeft);
            return;
        }
        credits = creditsFuture.result();
    }

    ApplyUnusedCredits(credits);
    ApplyRooms(RoomValues(std::move(roomEntities), permissions));
    if (permissions.canViewAdminPortal != canViewAdminPortal) {
        canViewAdminPortal = permissions.canViewAdminPortal;
        emit CanViewAdminPortalChanged();
    }
    SetIsLoading(false);
    ScheduleRefresh();
}

// Retries at once without a pause while attempts remain, requesting all three parts again even if
// only one failed. Loading stays on throughout the retries and is cleared when they run out.
// Polling continues after a failure, so the dashboard recovers by itself.
void DashboardState::HandleFetchFailure(bool showLoading, int retriesLeft)
{
    if (showLoading && retriesLeft >= 1) {
        LOG(Corvanta::Logger::Debug, DashboardStateCategory, "Dashboard fetch failed, retrying (%d retries remaining)", retriesLeft);
        FetchDashboardData(showLoading, retriesLeft - 1);
        return;
    }
    SetIsLoading(false);
    ScheduleRefresh();
}

void DashboardState::ApplyUnusedCredits(const std::vector<CreditEntity> &credits)
{
    // Compared in order, so the same credits in another order count as a change.
    const bool unchanged = std::equal(unusedCredits.begin(), unusedCredits.end(), credits.begin(), credits.end(),
                                      [](const auto &stored, const CreditEntity &credit) {
                                          return stored && *stored == credit;
                                      });
    if (unchanged)
        return;
    QList<QSharedPointer<CreditEntity>> replacement;
    for (const auto &credit : credits)
        replacement.append(QSharedPointer<CreditEntity>::create(credit));
    // Stored before the signal, so that receivers reading the list back get the new one.
    unusedCredits = std::move(replacement);
    emit UnusedCreditsChanged();
}

// A change replaces every record, also those of the rooms that did not change.
void DashboardState::ApplyRooms(const std::vector<DashboardRoomInfo::Values> &values)
{
    // Keeps the existing records, and with them the pointers handed out, when a poll brings
    // nothing new.
    if (SameRooms(rooms, values))
        return;
    QList<QSharedPointer<DashboardRoomInfo>> infos;
    infos.reserve(qsizetype(values.size()));
    for (const auto &value : values)
        infos.append(QSharedPointer<DashboardRoomInfo>::create(value));
    rooms = std::move(infos);
    emit DashboardRoomsChanged();
}

std::vector<DashboardRoomInfo::Values> DashboardState::RoomValues(std::vector<DashboardRoomEntity> roomEntities,
                                                                  const PermissionsEntity &permissions)
{
    // Stable, so rooms with equal keys keep the service's order and are not shuffled by the sort,
    // which SameRooms would take for a change.
    std::stable_sort(roomEntities.begin(), roomEntities.end(), CompareDashboardRooms);
    std::vector<DashboardRoomInfo::Values> list;
    list.reserve(roomEntities.size());
    for (const auto &room : roomEntities) {
        DashboardRoomInfo::Values values;
        values.id = QString::fromStdString(room.id);
        values.hash = QString::fromStdString(room.hash);
        values.displayName = QString::fromStdString(room.name);
        values.creatorDisplayName = QString::fromStdString(room.creatorDisplayName);
        values.participantCount = QString::fromStdString(room.participantCount);
        values.isPublic = room.isPublic;
        values.isSanctum = room.isSanctum;
        // Permissions are resolved into flags here, so a changed permission alone makes the values
        // differ and replaces the records.
        values.canInvite = HasRoomPermission(permissions, room, Invite);
        values.canDelete = HasRoomPermission(permissions, room, Delete);
        values.canUpdate = HasRoomPermission(permissions, room, Update);
        values.canSeeRecordings = HasRoomPermission(permissions, room, SeeRecordings);
        values.canAttachDevice = HasRoomPermission(permissions, room, AttachDevice);
        list.push_back(std::move(values));
    }
    return list;
}

bool DashboardState::HasRoomPermission(const PermissionsEntity &permissions, const DashboardRoomEntity &room, int code)
{
    // The general grant wins before any per-room entry is looked at.
    if (permissions.hasAllRoomPermissions)
        return true;
    const auto codes = permissions.roomPermissions.find(room.id);
    // A room without an entry grants nothing.
    return codes != permissions.roomPermissions.end() && codes->second.count(code) > 0;
}

void DashboardState::SetIsLoading(bool loading)
{
    // Repeated calls are silent, so a retry that sets loading again causes no second signal.
    if (isLoading == loading)
        return;
    isLoading = loading;
    emit IsLoadingChanged(loading);
}

void DashboardState::ScheduleRefresh()
{
    refreshTimer.stop();
    // Fires once: the next poll is scheduled only when the outcome of this one is in, so slow
    // requests do not pile up.
    refreshTimer.setSingleShot(true);
    refreshTimer.start(RefreshIntervalMs);
}
