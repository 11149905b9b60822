#include "Corvanta/Backend/WaitingParticipantItem.h"

#include <QCoreApplication>
#include <QStringList>

namespace Corvanta::Backend {

WaitingParticipantItem::WaitingParticipantItem(QString id, QString name, QString email, int authenticationMethod)
    : id(std::move(id)), name(std::move(name)), email(std::move(email)), authenticationMethod(authenticationMethod)
{
    // The service makes its items on its own threads; the views read and hide them on the GUI thread.
    if (auto *application = QCoreApplication::instance())
        moveToThread(application->thread());
}

QString WaitingParticipantItem::GetNameInitials() const
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        initials += words[i].left(1).toUpper();
    return initials;
}

void WaitingParticipantItem::SetHidden(bool hide)
{
    if (hidden.exchange(hide) != hide)
        emit HideChanged();
}

} // namespace Corvanta::Backend
