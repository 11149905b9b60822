/*
 * Runs the e-mail and web sign-in and sign-up of the sign-in view. An attempt resets accountState,
 * makes this view's handler the page opener and loads the service's future into accountState. The
 * signals of accountState, connected in componentComplete, then lead to AccountAvailable or to a
 * logged error with a toast. The window is held weakly, so the actions that need it do nothing
 * once it is gone.
 */
#include "LoginViewController.h"

#include "IsValidEmail.h"
#include "SignInSupport.h"
#include "WebAuthHandler.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"
#include "services/DeepLink.h"
#include "utils/LoadableState.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/Auth0Service.h>

LoginViewController::LoginViewController()
    : accountState(std::make_unique<AccountState>(this)), webAuthHandler(std::make_shared<WebAuthHandler>(this))
{
}

LoginViewController::~LoginViewController() = default;

LoginViewController *LoginViewController::CreateView(const std::weak_ptr<ViewContext> &window,
                                                     QPointer<QQuickItem> parent, LoginViewAccessType accessType)
{
    return CreateSceneController<LoginViewController>(
        SceneWindowOf(window), QUrl(QStringLiteral("qrc:/corvanta/gui/components/LoginView/LoginView.qml")),
        [&](LoginViewController *created) {
            created->mainWindow = window;
            created->accessType = accessType;
            // setParent ties the view's lifetime to the parent object, while setParentItem places
            // it in the visual tree; neither call does the other's work.
            if (parent) {
                created->setParent(parent);
                created->setParentItem(parent);
            }
        });
}

LoadableStateBase *LoginViewController::GetAccountState() const
{
    return accountState.get();
}

void LoginViewController::SetEmail(const QString &text)
{
    // Writing the same text back must not reset accountState, or an unchanged field would wipe the
    // outcome of the last attempt.
    if (text == email)
        return;
    accountState->Reset();
    email = text;
    emit EmailChanged();
    emit LoginEnabledChanged();
}

QString LoginViewController::GetHostname() const
{
    return QString::fromStdString(Corvanta::Backend::Auth0Service::Instance()->GetDomain());
}

void LoginViewController::componentComplete()
{
    QQuickItem::componentComplete();
    // Connected before the e-mail is filled in, because SetEmail already resets accountState.
    connect(accountState.get(), &LoadableStateBase::ValueLoaded, this, &LoginViewController::OnAccountLoaded);
    connect(accountState.get(), &LoadableStateBase::ErrorMessageChanged, this, &LoginViewController::OnAccountError);
    FillLastUsedEmail();
}

void LoginViewController::FillLastUsedEmail()
{
    // Fills an empty field only, so an address the user has typed is kept.
    if (email.isEmpty())
        SetEmail(QString::fromStdString(Corvanta::Backend::AccountService::Instance()->GetLastLoggedEmail()));
}

void LoginViewController::cancel()
{
    FillLastUsedEmail();
    emit OnCancelled();
}

void LoginViewController::signUp()
{
    accountState->Reset();
    // Set again before each attempt, since the guest view shares the same service and may have put
    // its own handler there.
    SignIn::UseWebDelegate(webAuthHandler);
    accountState->Load(SignIn::AsPresentAccount(Corvanta::Backend::AccountService::Instance()->SignUp()));
}

void LoginViewController::signIn()
{
    accountState->Reset();
    if (!IsValidEmail(email)) {
        accountState->SetErrorMessage(QStringLiteral("Please enter a valid email address."));
        return;
    }
    SignIn::UseWebDelegate(webAuthHandler);
    accountState->Load(
        SignIn::AsPresentAccount(Corvanta::Backend::AccountService::Instance()->LogIn(email.toStdString())));
}

void LoginViewController::joinRoomWithLink(const QString &roomLink) const
{
    const auto window = mainWindow.lock();
    if (!window)
        return;
    // Text that does not parse as a room link is dropped without a message.
    if (const auto link = ParseDeepLink(roomLink.toStdString()))
        window->OpenDeepLink(*link);
}

void LoginViewController::showAlerts() const
{
    if (const auto window = mainWindow.lock())
        window->ShowAlertsModal();
}

void LoginViewController::showLiveChatModal() const
{
    SignIn::ShowLiveChat(mainWindow);
}

void LoginViewController::showHelpCenterModal() const
{
    SignIn::ShowHelpCenter();
}

void LoginViewController::OnAccountLoaded()
{
    // Two layers are checked: whether a value was loaded at all, and whether that value holds an
    // account.
    const auto value = accountState->GetValue();
    if (value && *value)
        emit AccountAvailable(**value);
    emit LoginEnabledChanged();
}

void LoginViewController::OnAccountError(const QString &message)
{
    // An empty message has nothing to report, so it causes neither a log line nor a toast.
    if (message.isEmpty())
        return;
    SignIn::ReportError(mainWindow, "Login", message);
    emit LoginEnabledChanged();
}
