/*
 * Checks a typed second-factor code for one room and reports the outcome through mfaState.
 * CreateView sets the room hash, componentComplete connects the digit input to CheckCode, and a
 * value loaded into the state is passed on as CodeVerified.
 */
#include "TwoFactorAuthController.h"

#include "components/DigitCodeInput/DigitCodeInputController.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"
#include "utils/LoadableState.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Exceptions.h>

TwoFactorAuthController::TwoFactorAuthController()
    : mfaState(new LoadableState<bool>(this))
{
}

TwoFactorAuthController *TwoFactorAuthController::CreateView(std::shared_ptr<ViewContext> window,
                                                             QPointer<QQuickItem> parent, std::string roomHash)
{
    return CreateSceneController<TwoFactorAuthController>(
        SceneWindowOf(window), QUrl(QStringLiteral("qrc:/corvanta/gui/components/TwoFactorAuth/TwoFactorAuth.qml")),
        [&](TwoFactorAuthController *controller) {
            // The first call sets the owner that deletes the view, the second the item it is drawn
            // in; Qt Quick keeps the two apart.
            if (parent) {
                controller->setParent(parent);
                controller->setParentItem(parent);
            }
            // Moves from a parameter captured by reference, so this callback must run before
            // CreateView returns.
            controller->roomHash = std::move(roomHash);
        });
}

LoadableStateBase *TwoFactorAuthController::GetMfaState() const
{
    return mfaState;
}

void TwoFactorAuthController::componentComplete()
{
    QQuickItem::componentComplete();
    codeTextInput = findChild<DigitCodeInputController *>(QStringLiteral("codeTextInput"));
    if (!codeTextInput)
        return;
    codeTextInput->forceActiveFocus();
    connect(codeTextInput, &DigitCodeInputController::CodeChanged, this, &TwoFactorAuthController::CheckCode);
    connect(mfaState, &LoadableStateBase::ValueLoaded, this, &TwoFactorAuthController::CodeVerified);
}

void TwoFactorAuthController::CheckCode(const QString &code)
{
    // Comes before the length check, so that deleting a digit also clears the last answer.
    mfaState->Reset();
    if (!codeTextInput || !codeTextInput->IsCodeFilled())
        return;
    // Runs where the core answers and touches nothing but its own value: the state brings the
    // outcome to this thread.
    mfaState->Load(Corvanta::Backend::AccountService::Instance()
                       ->VerifyRoomMFA(roomHash, code.toStdString())
                       .then([](bool accepted) {
                           // A refusal arrives as an ordinary false. Throwing turns it into a
                           // failed future, so it is not loaded as a value and taken for a
                           // verified code.
                           if (!accepted)
                               throw Corvanta::Backend::Exception("The code is invalid!", "");
                           return true;
                       }));
}

void TwoFactorAuthController::verify()
{
    CheckCode(codeTextInput ? codeTextInput->GetCode() : QString());
}

void TwoFactorAuthController::cancel()
{
    emit OnCancelled();
}
