/*
 * Requests the activation of a second factor and tells the view's owner how the prompt ended.
 * setupMfa loads the request into mfaState, whose loaded value is passed on as SetupComplete,
 * while cancel just emits its signal.
 */
#include "TwoFactorAuthSetupController.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"
#include "utils/LoadableState.h"

#include <Corvanta/Backend/BackendAPIService.h>

TwoFactorAuthSetupController::TwoFactorAuthSetupController()
    : mfaState(new LoadableState<bool>(this))
{
}

TwoFactorAuthSetupController *TwoFactorAuthSetupController::CreateView(std::shared_ptr<ViewContext> window,
                                                                       QPointer<QQuickItem> parent)
{
    return CreateSceneController<TwoFactorAuthSetupController>(
        SceneWindowOf(window), QUrl(QStringLiteral("qrc:/corvanta/gui/components/TwoFactorAuth/TwoFactorAuthSetup.qml")),
        [&](TwoFactorAuthSetupController *controller) {
            // Without a parent the view is left without an owner and a visual parent here.
            if (parent) {
                controller->setParent(parent);
                controller->setParentItem(parent);
            }
        });
}

LoadableStateBase *TwoFactorAuthSetupController::GetMfaState() const
{
    return mfaState;
}

void TwoFactorAuthSetupController::componentComplete()
{
    QQuickItem::componentComplete();
    connect(mfaState, &LoadableStateBase::ValueLoaded, this, &TwoFactorAuthSetupController::SetupComplete);
}

void TwoFactorAuthSetupController::setupMfa()
{
    // The request yields no value, so true is supplied for the state to load. A failed request
    // skips this continuation.
    mfaState->Load(Corvanta::Backend::BackendAPIService::Instance()->RequestMFAActivation().then([] { return true; }));
}

void TwoFactorAuthSetupController::cancel()
{
    emit OnCancelled();
}
