#pragma once

#include <QObject>
#include <QString>

#include <atomic>

namespace Corvanta::Backend {

// One person asking to enter a locked room, as the room's moderation service lists them. Everything
// but the hidden flag is fixed; the flag is set once the person's notification has been seen and is
// shared by every view of the list.
class WaitingParticipantItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ GetId CONSTANT)
    Q_PROPERTY(QString name READ GetName CONSTANT)
    Q_PROPERTY(QString email READ GetEmail CONSTANT)
    Q_PROPERTY(QString nameInitials READ GetNameInitials CONSTANT)
    Q_PROPERTY(int authenticationMethod READ GetAuthenticationMethod CONSTANT)
    Q_PROPERTY(bool hide READ IsHidden NOTIFY HideChanged)

public:
    // How the person signed in.
    enum AuthenticationMethod { Unauthenticated = 0, SSO = 1, Guest = 2, Okta = 3 };

    WaitingParticipantItem(QString id, QString name, QString email, int authenticationMethod);

    QString GetId() const { return id; }
    QString GetName() const { return name; }
    QString GetEmail() const { return email; }
    QString GetNameInitials() const;
    int GetAuthenticationMethod() const { return authenticationMethod; }
    bool IsHidden() const { return hidden; }
    void SetHidden(bool hide);

signals:
    void HideChanged();

private:
    const QString id;
    const QString name;
    const QString email;
    const int authenticationMethod;
    std::atomic<bool> hidden{false};
};

} // namespace Corvanta::Backend
