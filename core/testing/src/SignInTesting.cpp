/*
 * Walks through the sign-in pages without a browser, over a plain socket, and gives tests the
 * mailbox, the one-time codes and the clock that go with them. SubmitSignInPage fetches the form,
 * copies its hidden fields, posts the credentials and picks the app link out of the redirect.
 * CurrentTotpCode reads the same clock that PinSignInClock and AdvanceSignInClock move, so its
 * codes follow the time a test sets. ResetSignIn brings these pieces back to a start state
 * together.
 */
#include "Corvanta/Testing.h"

#include "Backend/WebSignIn.h"
#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Demo/DemoAccounts.h"
#include "Demo/DemoMailbox.h"
#include "Demo/DemoSignIn.h"
#include "Demo/SignInClock.h"
#include "Demo/Totp.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

namespace Corvanta::Testing {
namespace {

// Limits each single wait, for the connection or for more data, not the whole exchange.
constexpr int NetworkTimeoutMs = 10000;

// The status stays 0 when the connection fails or the reply has no readable status line.
struct HttpAnswer {
    int status = 0;
    QByteArray location;
    QByteArray body;
};

// One request on its own connection, read until the server closes it, as the sign-in pages answer.
HttpAnswer Exchange(const QUrl &url, const QByteArray &method, const QByteArray &form = {})
{
    QTcpSocket socket;
    socket.connectToHost(url.host(), static_cast<quint16>(url.port(80)));
    if (!socket.waitForConnected(NetworkTimeoutMs))
        return {};
    QByteArray request = method + ' ' + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\n" +
                         "Host: " + url.authority().toUtf8() + "\r\nConnection: close\r\n";
    if (method == "POST")
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   QByteArray::number(form.size()) + "\r\n";
    socket.write(request + "\r\n" + form);
    QByteArray received;
    // The end of the reply is the server's disconnect, not a counted length, which is why the
    // request asks for Connection: close.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(NetworkTimeoutMs))
        received += socket.readAll();
    // Bytes that came in together with the disconnect can still be in the buffer when the loop
    // ends.
    received += socket.readAll();

    HttpAnswer answer;
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = received.left(headerEnd).split('\n');
    const QList<QByteArray> statusLine = lines.value(0).split(' ');
    // "HTTP/1.1 302 Found" split at the spaces has 302 at index 1; a missing part reads as empty
    // and turns into 0.
    answer.status = statusLine.value(1).toInt();
    // Header names match in any case. "location:" is 9 characters long, and trimming also drops
    // the carriage return left by the split at the line feed.
    for (const QByteArray &line : lines)
        if (line.toLower().startsWith("location:"))
            answer.location = line.mid(9).trimmed();
    answer.body = headerEnd < 0 ? QByteArray() : received.mid(headerEnd + 4);
    return answer;
}

QByteArray Field(const QString &name, const std::string &value)
{
    // Both sides are encoded so that a value cannot break the form apart: a&b is sent as a%26b.
    return QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(QString::fromStdString(value));
}

} // namespace

std::string LastMailTo(const std::string &email)
{
    return Demo::Mailbox::LastMessageTo(email).value_or(std::string());
}

std::string LastMailedCode(const std::string &email)
{
    // The word boundaries demand six digits standing alone, so 1234567 holds no code. The first
    // match in the mail is taken.
    const auto match = QRegularExpression("\\b(\\d{6})\\b").match(QString::fromStdString(LastMailTo(email)));
    return match.hasMatch() ? match.captured(1).toStdString() : std::string();
}

std::string MailboxPath()
{
    return Demo::Mailbox::Path();
}

std::string CurrentTotpCode(const std::string &email)
{
    const auto account = Demo::Accounts::FindByEmail(email);
    return account ? TotpCode(Demo::Accounts::TotpSecret(*account), Demo::SignInClock::Now()) : std::string();
}

std::string TotpCode(const std::string &base32Secret, int64_t unixTime, int digits)
{
    const auto key = Demo::Totp::DecodeBase32(base32Secret);
    // A secret that does not decode gives an empty string, which CurrentTotpCode then passes on,
    // as it does for an unknown account.
    return key ? Demo::Totp::Code(*key, unixTime, digits) : std::string();
}

void PinSignInClock(int64_t unixTime)
{
    Demo::SignInClock::Pin(unixTime);
}

void AdvanceSignInClock(int64_t seconds)
{
    Demo::SignInClock::Advance(seconds);
}

std::string LastSignInPageUrl()
{
    return Demo::DemoSignIn::Instance().LastPageUrl();
}

SignInPageResult SubmitSignInPage(const std::string &pageUrl, const std::string &email, const std::string &password,
                                  const std::string &displayName)
{
    const QUrl page(QString::fromStdString(pageUrl));
    const HttpAnswer form = Exchange(page, "GET");
    SignInPageResult result{form.status, {}, form.body.toStdString()};
    // Anything but 200 ends here, with the status and body of the first answer and no callback
    // link.
    if (form.status != 200)
        return result;
    const QString html = QString::fromUtf8(form.body);
    const auto action = QRegularExpression("<form[^>]*action=\"([^\"]*)\"").match(html);
    QByteArray fields;
    // Matches only inputs that have type, name and value in this order; others are not sent back.
    auto hidden = QRegularExpression("<input type=\"hidden\" name=\"([^\"]*)\" value=\"([^\"]*)\"").globalMatch(html);
    while (hidden.hasNext()) {
        const auto match = hidden.next();
        fields += Field(match.captured(1), match.captured(2).toStdString()) + '&';
    }
    // An empty email keeps the address the page has already filled in, if there is one, as a user
    // leaving the field alone would.
    if (!email.empty())
        fields += Field("email", email) + '&';
    else if (const auto prefilled = QRegularExpression("name=\"email\" value=\"([^\"]*)\"").match(html); prefilled.hasMatch())
        fields += Field("email", prefilled.captured(1).toStdString()) + '&';
    fields += Field("password", password) + '&' + Field("displayName", displayName);

    // Resolving against the page lets the form's action be relative.
    const HttpAnswer submitted = Exchange(page.resolved(QUrl(action.captured(1))), "POST", fields);
    result.status = submitted.status;
    result.page = submitted.body.toStdString();
    // Just a 302 into the app's own scheme counts as a callback; a redirect elsewhere shows in the
    // status alone.
    if (submitted.status == 302 && submitted.location.startsWith("corvanta:"))
        result.callbackLink = submitted.location.toStdString();
    return result;
}

void ResetSignIn()
{
    Backend::WebSignIn::Cancel();
    Demo::DemoSignIn::Instance().Reset();
    Demo::SignInClock::Reset();
    Demo::Mailbox::Clear();
    Backend::AccountService::Instance()->LogOut();
    Configuration::RemoveProperty(Settings::LastLoggedEmail);
}

} // namespace Corvanta::Testing
