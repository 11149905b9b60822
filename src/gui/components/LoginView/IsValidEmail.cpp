#include "IsValidEmail.h"

#include <QRegularExpression>

bool IsValidEmail(const QString &email)
{
    // Anchored to the very end: a plain "$" would also accept a text that ends in a line break.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\.[a-zA-Z0-9-.]+)")));
    return pattern.match(email).hasMatch();
}
