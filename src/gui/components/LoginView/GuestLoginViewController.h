#pragma once

#include "WebAuthHandler.h"
#include "utils/LoadableState.h"

#include <Corvanta/Backend/AccountInfoEntity.h>

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class DigitCodeInputController;
class ViewContext;

// Root of the guest log-in view: an e-mail address, then either a code sent to it or the web sign-in
// of the address's single-sign-on provider.
class GuestLoginViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loginEnabled READ IsLoginEnabled NOTIFY LoginEnabledChanged)
    Q_PROPERTY(LoadableStateBase *accountState READ GetAccountState CONSTANT)
    Q_PROPERTY(QString email READ GetEmail WRITE SetEmail NOTIFY EmailChanged)
    Q_PROPERTY(QString code READ GetCode WRITE SetCode NOTIFY CodeChanged)
    Q_PROPERTY(GuestLoginState loginState READ GetLoginState NOTIFY LoginStateChanged)
    // The page the single sign-on opened, for the view to offer by hand when no browser took it.
    Q_PROPERTY(WebAuthHandler *signInPage READ GetSignInPage CONSTANT)
public:
    enum class GuestLoginState : int {
        Email = 0,
        Code = 1,
        SSO = 2,
    };
    Q_ENUM(GuestLoginState)

    GuestLoginViewController();
    ~GuestLoginViewController() override;

    // Builds the view in the window's scene under `parent`; null when the window, its engine or the
    // document is missing.
    static GuestLoginViewController *CreateView(const std::weak_ptr<ViewContext> &window, QPointer<QQuickItem> parent);

    bool IsLoginEnabled() const;
    LoadableStateBase *GetAccountState() const;
    QString GetEmail() const { return email; }
    void SetEmail(const QString &text);
    QString GetCode() const { return code; }
    void SetCode(const QString &text);
    GuestLoginState GetLoginState() const { return loginState; }
    WebAuthHandler *GetSignInPage() const;

    Q_INVOKABLE void signIn();
    Q_INVOKABLE void loginAction();
    Q_INVOKABLE void cancel();
    // Leaves a single sign-on that waits for the browser for the address field; a sign-in finished in
    // the browser afterwards still counts.
    Q_INVOKABLE void backToForm();
    Q_INVOKABLE void showLiveChatModal() const;
    Q_INVOKABLE void showHelpCenterModal() const;

signals:
    void EmailChanged();
    void CodeChanged();
    void LoginStateChanged();
    void LoginEnabledChanged();
    void AccountAvailable(Corvanta::Backend::AccountInfoEntity account);
    void OnSignInRequested();
    void OnCancelled();

protected slots:
    void componentComplete() override;

private:
    using OptionalAccount = std::optional<Corvanta::Backend::AccountInfoEntity>;
    using AccountState = LoadableState<OptionalAccount>;

    void StartPasswordless();
    void LogIn();
    QFuture<OptionalAccount> ContinueAfterSSOAnswer(bool useSSO);
    void SetLoginState(GuestLoginState state);
    void OnAccountLoaded();
    void OnAccountError(const QString &message);

    std::weak_ptr<ViewContext> mainWindow;
    std::unique_ptr<AccountState> accountState;
    std::shared_ptr<WebAuthHandler> webAuthHandler;
    QPointer<QQuickItem> emailInput;
    QPointer<DigitCodeInputController> codeInput;
    QString email;
    QString code;
    GuestLoginState loginState = GuestLoginState::Email;
};
