#include "Corvanta/Logger.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QUrl>

namespace Corvanta::Logger {
namespace {

const QString Marker = QStringLiteral("[redacted]");

// Field names are compared without case and without the separators that spellings differ in
// (access_token, accessToken, access-token).
QString Normalised(const QString &name)
{
    QString decoded = QUrl::fromPercentEncoding(name.toUtf8()).toLower();
    decoded.remove(QLatin1Char('_')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    return decoded;
}

bool IsSecretField(const QString &name)
{
    static const QSet<QString> exact{
        QStringLiteral("code"),        QStringLiteral("authcode"),     QStringLiteral("authorizationcode"),
        QStringLiteral("otp"),         QStringLiteral("otpcode"),      QStringLiteral("verificationcode"),
        QStringLiteral("state"),       QStringLiteral("nonce"),        QStringLiteral("pass"),
        QStringLiteral("pwd"),         QStringLiteral("auth"),         QStringLiteral("authorization"),
        QStringLiteral("signature"),   QStringLiteral("sig"),          QStringLiteral("invite"),
        QStringLiteral("inviteid"),    QStringLiteral("ticket"),       QStringLiteral("session"),
        QStringLiteral("sessionid"),   QStringLiteral("cookie"),       QStringLiteral("jwt"),
        QStringLiteral("bearer"),      QStringLiteral("credential"),   QStringLiteral("credentials"),
        QStringLiteral("totpsecret"),
    };
    static const QStringList suffixes{QStringLiteral("token"), QStringLiteral("secret"), QStringLiteral("password"),
                                      QStringLiteral("passwd"), QStringLiteral("key"), QStringLiteral("pin")};
    const QString normalised = Normalised(name);
    if (normalised.isEmpty())
        return false;
    if (exact.contains(normalised))
        return true;
    for (const QString &suffix : suffixes)
        if (normalised.endsWith(suffix))
            return true;
    return false;
}

// Replaces capture group 2 of every match whose group 1 (a field name) is a secret; `always`
// replaces it whatever group 1 says.
QString ReplaceValues(const QString &text, const QRegularExpression &pattern, bool always = false)
{
    QString result;
    qsizetype copied = 0;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedLength(2) == 0 || (!always && !IsSecretField(match.captured(1))))
            continue;
        result += QStringView(text).mid(copied, match.capturedStart(2) - copied);
        result += Marker;
        copied = match.capturedEnd(2);
    }
    if (copied == 0)
        return text;
    result += QStringView(text).mid(copied);
    return result;
}

} // namespace

std::string Redacted(const std::string &text)
{
    // name=value in a query, a fragment, a form body or a log line's own words.
    static const QRegularExpression field(QStringLiteral(R"((?:^|(?<=[?&#;\s,(]))([A-Za-z0-9_.%\-]+)=([^&#;\s"'<>]*))"));
    // "name": "value" in a JSON message or body.
    static const QRegularExpression jsonField(QStringLiteral(R"re("([^"\\]{1,64})"\s*:\s*"((?:[^"\\]|\\.)*)")re"));
    // The segment that names an invite or a one-time token in a link's path.
    static const QRegularExpression pathToken(
        QStringLiteral(R"((/(?:accept_special_invite|accept_invite|reset-password|reset_password|verify)/)([^/?#\s"'<>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // scheme://user:password@host
    static const QRegularExpression userPassword(QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.\-]*://[^/@\s:]*):([^@/\s]+)@)"));
    // Authorization: Bearer <token>, as a request's headers carry it.
    static const QRegularExpression bearer(QStringLiteral(R"(\b(Bearer|Basic)\s+([A-Za-z0-9._~+/=\-]+))"),
                                           QRegularExpression::CaseInsensitiveOption);

    if (text.empty())
        return text;
    QString redacted = QString::fromStdString(text);
    redacted = ReplaceValues(redacted, field);
    redacted = ReplaceValues(redacted, jsonField);
    redacted = ReplaceValues(redacted, pathToken, true);
    redacted = ReplaceValues(redacted, userPassword, true);
    redacted = ReplaceValues(redacted, bearer, true);
    // Untouched text keeps its bytes, also those that are not UTF-8.
    return redacted == QString::fromStdString(text) ? text : redacted.toStdString();
}

} // namespace Corvanta::Logger
