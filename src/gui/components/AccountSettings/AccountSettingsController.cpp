#include "AccountSettingsController.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"
#include "services/AppToast.h"
#include "utils/LoadableState.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/BackendAPIService.h>

AccountSettingsController::AccountSettingsController()
    : settingsState(new LoadableState<bool>(this)),
      accountState(new LoadableState<Corvanta::Backend::AccountInfoEntity>(this))
{
}

QQuickItem *AccountSettingsController::CreateView(std::shared_ptr<ViewContext> window)
{
    const auto scene = SceneWindowOf(window);
    if (!scene)
        return nullptr;
    auto *view = qobject_cast<QQuickItem *>(CreateSceneObject(
        scene, QUrl(QStringLiteral("qrc:/corvanta/gui/components/AccountSettings/AccountSettingsModal.qml")),
        [&](QObject *object) {
            auto *item = qobject_cast<QQuickItem *>(object);
            if (!item)
                return false;
            // The window owns the panel; its scene's root item shows it.
            item->setParent(scene.get());
            if (const auto root = scene->GetRootItem().lock())
                item->setParentItem(root.get());
            return true;
        }));
    if (!view || !view->findChild<AccountSettingsController *>(QStringLiteral("accountSettingsController")))
        return nullptr;
    return view;
}

LoadableStateBase *AccountSettingsController::GetSettingsState() const
{
    return settingsState;
}

LoadableStateBase *AccountSettingsController::GetAccountState() const
{
    return accountState;
}

void AccountSettingsController::SetDisplayName(const QString &name)
{
    if (name == displayName)
        return;
    displayName = name;
    emit DisplayNameChanged();
    emit SaveEnabledChanged();
}

bool AccountSettingsController::IsSaveEnabled() const
{
    return !settingsState->IsLoading() && !accountState->IsLoading() && displayName != confirmedDisplayName
           && !displayName.isEmpty();
}

void AccountSettingsController::componentComplete()
{
    QQuickItem::componentComplete();
    for (LoadableStateBase *state : {static_cast<LoadableStateBase *>(settingsState),
                                     static_cast<LoadableStateBase *>(accountState)}) {
        connect(state, &LoadableStateBase::IsLoadingChanged, this, &AccountSettingsController::SaveEnabledChanged);
        connect(state, &LoadableStateBase::ErrorMessageChanged, this, &AccountSettingsController::ShowErrorToast);
    }
    if (const auto account = Corvanta::Backend::AccountService::Instance()->GetAccountInfo())
        UpdateFromAccountInfo(*account);
}

void AccountSettingsController::UpdateFromAccountInfo(const Corvanta::Backend::AccountInfoEntity &account)
{
    resetPasswordAvailable = !account.isSso || account.isGuest;
    if (!account.isGuest) {
        activateMfaAvailable = !account.isMfaVerified;
        deactivateMfaAvailable = account.isMfaVerified;
    }
    confirmedDisplayName = QString::fromStdString(account.displayName);
    SetDisplayName(confirmedDisplayName);
    emit ResetPasswordAvailableChanged();
    emit ActivateMfaAvailableChanged();
    emit DeactivateMfaAvailableChanged();
}

void AccountSettingsController::ShowErrorToast(const QString &message)
{
    if (!message.isEmpty())
        ShowAppToast(Toast::Type::Error, {}, message.toStdString());
}

// The continuations below show toasts and write this object: they run on its thread, and not at all
// once the panel is gone.
void AccountSettingsController::RequestEmail(QFuture<void> request, const char *successMessage)
{
    settingsState->Load(ThenOnThreadOf(this, request, [successMessage] {
        ShowAppToast(Toast::Type::Success, "Info", successMessage);
        return true;
    }));
}

void AccountSettingsController::saveDisplayName()
{
    settingsState->Load(
        ThenOnThreadOf(this, Corvanta::Backend::AccountService::Instance()->SetDisplayName(displayName.toStdString()),
                       [this](const Corvanta::Backend::AccountInfoEntity &account) {
                           confirmedDisplayName = QString::fromStdString(account.displayName);
                           ShowAppToast(Toast::Type::Success, {}, "Display name updated successfully");
                           return true;
                       }));
}

void AccountSettingsController::resetPassword()
{
    RequestEmail(Corvanta::Backend::BackendAPIService::Instance()->RequestPasswordReset(),
                 "Please check your email for instructions on how to reset your password");
}

void AccountSettingsController::activateMfa()
{
    RequestEmail(Corvanta::Backend::BackendAPIService::Instance()->RequestMFAActivation(),
                 "Please check your email for instructions on how to activate 2FA");
}

void AccountSettingsController::deactivateMfa()
{
    RequestEmail(Corvanta::Backend::BackendAPIService::Instance()->RequestMFADeactivation(),
                 "Please check your email for instructions on how to deactivate 2FA");
}

void AccountSettingsController::deleteAccount()
{
    settingsState->Load(Corvanta::Backend::AccountService::Instance()->Delete().then([] { return true; }));
}
