/*
 * Signs a guest in by email, in one or two steps. The backend is first asked whether the address
 * uses SSO: if so, the web sign-in runs, otherwise a code is requested and a second action logs in
 * with it. Each asynchronous step is loaded into the shared account state, whose loading, value
 * and error signals drive the button, the finished login and the error report. A loaded value
 * without an account means that only the code step has been reached.
 */
#include "GuestLoginViewController.h"

#include "IsValidEmail.h"
#include "SignInSupport.h"
#include "WebAuthHandler.h"
#include "components/DigitCodeInput/DigitCodeInputController.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/BackendAPIService.h>

GuestLoginViewController::GuestLoginViewController()
    : accountState(std::make_unique<AccountState>(this)), webAuthHandler(std::make_shared<WebAuthHandler>(this))
{
}

GuestLoginViewController::~GuestLoginViewController() = default;

GuestLoginViewController *GuestLoginViewController::CreateView(const std::weak_ptr<ViewContext> &window,
                                                               QPointer<QQuickItem> parent)
{
    return CreateSceneController<GuestLoginViewController>(
        SceneWindowOf(window), QUrl(QStringLiteral("qrc:/corvanta/gui/components/LoginView/GuestLoginView.qml")),
        [&](GuestLoginViewController *created) {
            created->mainWindow = window;
            // The QObject parent decides who deletes the view and the item parent decides where it
            // is drawn, so both have to be set.
            if (parent) {
                created->setParent(parent);
                created->setParentItem(parent);
            }
        });
}

bool GuestLoginViewController::IsLoginEnabled() const
{
    // Disabling the action while a step is loading keeps the button from starting a second one.
    if (accountState->IsLoading())
        return false;
    // In the Code state any non-empty code is enough, even "1"; its correctness is left to the
    // login call. In the other states the email has to be valid.
    if (loginState == GuestLoginState::Code)
        return !code.isEmpty();
    return !email.isEmpty() && IsValidEmail(email);
}

LoadableStateBase *GuestLoginViewController::GetAccountState() const
{
    return accountState.get();
}

void GuestLoginViewController::SetEmail(const QString &text)
{
    if (text == email)
        return;
    // Editing the address resets the account state, so the outcome of an attempt with the old
    // address does not stand beside the new one. Setting the same text returns earlier and keeps
    // it.
    accountState->Reset();
    email = text;
    emit EmailChanged();
    emit LoginEnabledChanged();
}

void GuestLoginViewController::SetCode(const QString &text)
{
    if (text == code)
        return;
    accountState->Reset();
    code = text;
    emit CodeChanged();
    emit LoginEnabledChanged();
}

void GuestLoginViewController::SetLoginState(GuestLoginState state)
{
    if (state == loginState)
        return;
    loginState = state;
    emit LoginStateChanged();
}

void GuestLoginViewController::componentComplete()
{
    QQuickItem::componentComplete();
    // The named inputs come from the QML document, so they are looked up once it is complete and
    // not in the constructor. Either may be missing, hence the null checks here and later.
    emailInput = FindNamedItem(this, QStringLiteral("emailInput"));
    codeInput = findChild<DigitCodeInputController *>(QStringLiteral("codeTextInput"));
    SetEmail(QString::fromStdString(Corvanta::Backend::AccountService::Instance()->GetLastLoggedEmail()));
    if (emailInput)
        emailInput->forceActiveFocus();
    if (codeInput)
        connect(codeInput, &DigitCodeInputController::CodeChanged, this, &GuestLoginViewController::SetCode);
    // Whether login is enabled depends on the loading state and on the login step, so a change of
    // either is relayed as LoginEnabledChanged.
    connect(accountState.get(), &LoadableStateBase::StateChanged, this, &GuestLoginViewController::LoginEnabledChanged);
    connect(this, &GuestLoginViewController::LoginStateChanged, this, &GuestLoginViewController::LoginEnabledChanged);
    connect(accountState.get(), &LoadableStateBase::ValueLoaded, this, &GuestLoginViewController::OnAccountLoaded);
    connect(accountState.get(), &LoadableStateBase::ErrorMessageChanged, this,
            &GuestLoginViewController::OnAccountError);
}

void GuestLoginViewController::loginAction()
{
    // One action serves both steps: with a code expected it logs in, and in any other state it
    // starts again from the email.
    if (loginState == GuestLoginState::Code)
        LogIn();
    else
        StartPasswordless();
}

void GuestLoginViewController::StartPasswordless()
{
    // The address is checked here as well as in IsLoginEnabled, so that the action can explain the
    // refusal through the error message.
    if (!IsValidEmail(email)) {
        accountState->SetErrorMessage(QStringLiteral("Please enter a valid email address."));
        return;
    }
    // The controller is the context: the view's state and focus change on the GUI thread, and an answer
    // that arrives after the view is gone runs nothing.
    accountState->Load(
        ThenOnThreadOf(this, Corvanta::Backend::BackendAPIService::Instance()->ShouldUseSSO(email.toStdString()),
                       [this](bool useSSO) { return ContinueAfterSSOAnswer(useSSO); })
            .unwrap());
}

// Returns a future of its own, which the caller unwraps, so the account state follows this second
// step as well and not just the SSO question.
QFuture<GuestLoginViewController::OptionalAccount> GuestLoginViewController::ContinueAfterSSOAnswer(bool useSSO)
{
    auto accounts = Corvanta::Backend::AccountService::Instance();
    if (useSSO) {
        SetLoginState(GuestLoginState::SSO);
        // The old page is cleared and the web handler installed before LogIn starts, so the
        // sign-in finds its delegate ready and does not begin with a leftover page.
        webAuthHandler->ClearPage();
        SignIn::UseWebDelegate(webAuthHandler);
        return SignIn::AsPresentAccount(accounts->LogIn(email.toStdString()));
    }
    return ThenOnThreadOf(this, accounts->StartPasswordless(email.toStdString()), [this] {
        SetLoginState(GuestLoginState::Code);
        if (codeInput)
            codeInput->forceActiveFocus();
        // An empty account completes the load without finishing the login: OnAccountLoaded emits
        // nothing and the view waits for the code.
        return OptionalAccount();
    });
}

void GuestLoginViewController::LogIn()
{
    if (code.isEmpty())
        return;
    // AsPresentAccount turns the result into the optional form that the account state also uses
    // for the step without an account.
    accountState->Load(SignIn::AsPresentAccount(
        Corvanta::Backend::AccountService::Instance()->LogInPasswordless(email.toStdString(), code.toStdString())));
}

void GuestLoginViewController::signIn()
{
    emit OnSignInRequested();
}

void GuestLoginViewController::cancel()
{
    emit OnCancelled();
}

void GuestLoginViewController::backToForm()
{
    accountState->Reset();
    webAuthHandler->ClearPage();
    SetLoginState(GuestLoginState::Email);
}

WebAuthHandler *GuestLoginViewController::GetSignInPage() const
{
    return webAuthHandler.get();
}

void GuestLoginViewController::showLiveChatModal() const
{
    SignIn::ShowLiveChat(mainWindow);
}

void GuestLoginViewController::showHelpCenterModal() const
{
    SignIn::ShowHelpCenter();
}

void GuestLoginViewController::OnAccountLoaded()
{
    const auto value = accountState->GetValue();
    // Two checks, because either level can be empty: no value loaded at all, or a value without an
    // account after the code was requested.
    if (value && *value)
        emit AccountAvailable(**value);
}

void GuestLoginViewController::OnAccountError(const QString &message)
{
    // The signal also fires when the message is cleared, and that must not be reported as an
    // error.
    if (message.isEmpty())
        return;
    // A failed SSO attempt goes back to the email form, while a failure in the Code state stays
    // there so the code can be entered again. Unlike backToForm, this does not reset the account
    // state, so the message remains.
    if (loginState == GuestLoginState::SSO)
        SetLoginState(GuestLoginState::Email);
    SignIn::ReportError(mainWindow, "Guest login", message);
}
