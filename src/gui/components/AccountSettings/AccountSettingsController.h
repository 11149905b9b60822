#pragma once

#include <Corvanta/Backend/AccountInfoEntity.h>

#include <QFuture>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LoadableStateBase;
class ViewContext;
template<typename T>
class LoadableState;
Q_MOC_INCLUDE("utils/LoadableState.h")

// The signed-in user's account settings: the display name, the e-mails that switch two-factor
// authentication on or off and reset the password, and the deletion of the account. One operation
// runs at a time; its outcome is shown as a toast.
class AccountSettingsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ GetDisplayName WRITE SetDisplayName NOTIFY DisplayNameChanged)
    Q_PROPERTY(bool saveEnabled READ IsSaveEnabled NOTIFY SaveEnabledChanged)
    Q_PROPERTY(bool resetPasswordAvailable READ IsResetPasswordAvailable NOTIFY ResetPasswordAvailableChanged)
    Q_PROPERTY(bool activateMfaAvailable READ IsActivateMfaAvailable NOTIFY ActivateMfaAvailableChanged)
    Q_PROPERTY(bool deactivateMfaAvailable READ IsDeactivateMfaAvailable NOTIFY DeactivateMfaAvailableChanged)
    Q_PROPERTY(LoadableStateBase *settingsState READ GetSettingsState CONSTANT)
    Q_PROPERTY(LoadableStateBase *accountState READ GetAccountState CONSTANT)
public:
    AccountSettingsController();

    // The panel's root item in the window's scene, or null. The caller removes it on `onClosed`.
    static QQuickItem *CreateView(std::shared_ptr<ViewContext> window);

    QString GetDisplayName() const { return displayName; }
    void SetDisplayName(const QString &name);
    bool IsSaveEnabled() const;
    bool IsResetPasswordAvailable() const { return resetPasswordAvailable; }
    bool IsActivateMfaAvailable() const { return activateMfaAvailable; }
    bool IsDeactivateMfaAvailable() const { return deactivateMfaAvailable; }
    LoadableStateBase *GetSettingsState() const;
    LoadableStateBase *GetAccountState() const;

    // Sends the field's text as it is, checked or not.
    Q_INVOKABLE void saveDisplayName();
    Q_INVOKABLE void resetPassword();
    Q_INVOKABLE void activateMfa();
    Q_INVOKABLE void deactivateMfa();
    Q_INVOKABLE void deleteAccount();

signals:
    void DisplayNameChanged();
    void SaveEnabledChanged();
    void ResetPasswordAvailableChanged();
    void ActivateMfaAvailableChanged();
    void DeactivateMfaAvailableChanged();
    // The panel asks to be closed.
    void onClosed();

protected:
    void componentComplete() override;

private:
    void UpdateFromAccountInfo(const Corvanta::Backend::AccountInfoEntity &account);
    void ShowErrorToast(const QString &message);
    // An operation whose success is an e-mail on its way, told to the user by `successMessage`.
    void RequestEmail(QFuture<void> request, const char *successMessage);

    QString confirmedDisplayName;
    QString displayName;
    bool resetPasswordAvailable = false;
    bool activateMfaAvailable = false;
    bool deactivateMfaAvailable = false;
    LoadableState<bool> *settingsState;
    LoadableState<Corvanta::Backend::AccountInfoEntity> *accountState;
};
