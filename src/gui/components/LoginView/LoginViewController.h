#pragma once

#include "LoginViewAccessType.h"
#include "utils/LoadableState.h"

#include <Corvanta/Backend/AccountInfoEntity.h>

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class ViewContext;
class WebAuthHandler;

// Root of the sign-in view: web sign-in and sign-up through the default browser, and room links typed
// in. What happens with the signed-in account is the creator's business (AccountAvailable).
class LoginViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The number of LoginViewAccessType: QML compares it with LoginView.AccessType.
    Q_PROPERTY(int accessType READ GetAccessType CONSTANT)
    // Kept for the documents' bindings; signing in never disables the field.
    Q_PROPERTY(bool loginEnabled READ IsLoginEnabled NOTIFY LoginEnabledChanged)
    Q_PROPERTY(LoadableStateBase *accountState READ GetAccountState CONSTANT)
    Q_PROPERTY(QString email READ GetEmail WRITE SetEmail NOTIFY EmailChanged)
    Q_PROPERTY(QString hostname READ GetHostname CONSTANT)
public:
    LoginViewController();
    ~LoginViewController() override;

    // Builds the view in the window's scene under `parent`; null when the window, its engine or the
    // document is missing.
    static LoginViewController *CreateView(const std::weak_ptr<ViewContext> &window, QPointer<QQuickItem> parent,
                                           LoginViewAccessType accessType);

    int GetAccessType() const { return static_cast<int>(accessType); }
    bool IsLoginEnabled() const { return true; }
    LoadableStateBase *GetAccountState() const;
    QString GetEmail() const { return email; }
    void SetEmail(const QString &text);
    QString GetHostname() const;

    Q_INVOKABLE void cancel();
    Q_INVOKABLE void signUp();
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void joinRoomWithLink(const QString &roomLink) const;
    Q_INVOKABLE void showAlerts() const;
    Q_INVOKABLE void showLiveChatModal() const;
    Q_INVOKABLE void showHelpCenterModal() const;

signals:
    void EmailChanged();
    void LoginEnabledChanged();
    void AccountAvailable(Corvanta::Backend::AccountInfoEntity account);
    void OnCancelled();

protected slots:
    void componentComplete() override;

private:
    using AccountState = LoadableState<std::optional<Corvanta::Backend::AccountInfoEntity>>;

    void FillLastUsedEmail();
    void OnAccountLoaded();
    void OnAccountError(const QString &message);

    std::weak_ptr<ViewContext> mainWindow;
    LoginViewAccessType accessType = LoginViewAccessType::Default;
    std::unique_ptr<AccountState> accountState;
    std::shared_ptr<WebAuthHandler> webAuthHandler;
    QString email;
};
