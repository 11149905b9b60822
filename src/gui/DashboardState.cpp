/*
 * Holds the account, rooms and credits behind the dashboard and presents them as Qt strings and
 * lists. Setters announce changes through signals, and a single-shot timer spaces out refreshes.
 */
#include "DashboardState.h"

// Scaffolding: the fetch and the polling are filled in next.

std::shared_ptr<DashboardState> DashboardState::Create(const Corvanta::Backend::AccountInfoEntity &account)
{
    auto state = std::make_shared<DashboardState>(account);
    state->Refresh(true);
    return state;
}

DashboardState::DashboardState(const Corvanta::Backend::AccountInfoEntity &account) : accountInfo(account) {}

DashboardState::~DashboardState() = default;

void DashboardState::Refresh(bool showLoading)
{
    // A refresh asked for now replaces the one still waiting on the timer.
    refreshTimer.stop();
    FetchDashboardData(showLoading, showLoading ? 2 : 0);
}

void DashboardState::SetAccountInfo(const std::optional<Corvanta::Backend::AccountInfoEntity> &account)
{
    // An absent account leaves the previous one in place and emits nothing.
    if (!account)
        return;
    accountInfo = *account;
    emit AccountInfoChanged();
}

// The pointers are lent: this object keeps ownership, so a caller must not delete them or hold
// them longer than the entries live. Null entries are left out.
QList<DashboardRoomInfo *> DashboardState::GetDashboardRooms() const
{
    QList<DashboardRoomInfo *> list;
    for (const auto &room : rooms)
        if (room)
            list.append(room.get());
    return list;
}

QList<Corvanta::Backend::CreditEntity *> DashboardState::GetUnusedCredits() const
{
    QList<Corvanta::Backend::CreditEntity *> list;
    for (const auto &credit : unusedCredits)
        if (credit)
            list.append(credit.get());
    return list;
}

// Counts through the filtered list, so three entries of which one is null give 2.
int DashboardState::GetUnusedCreditsCount() const { return int(GetUnusedCredits().size()); }

QString DashboardState::GetUserDisplayName() const { return QString::fromStdString(accountInfo.displayName); }
QString DashboardState::GetUserId() const { return QString::fromStdString(accountInfo.userId); }
QString DashboardState::GetUserEmail() const { return QString::fromStdString(accountInfo.email); }

void DashboardState::FetchDashboardData(bool, int) {}

void DashboardState::SetIsLoading(bool loading)
{
    if (isLoading == loading)
        return;
    isLoading = loading;
    emit IsLoadingChanged(loading);
}

void DashboardState::ScheduleRefresh()
{
    // Restarting keeps at most one refresh pending: calls at 0 s and 4 s lead to one timeout, at
    // 14 s.
    refreshTimer.stop();
    refreshTimer.setSingleShot(true);
    refreshTimer.start(10000);
}
