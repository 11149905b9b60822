/*
 * Answers the browser's requests for the sign-in and sign-up pages and builds their HTML. Answer
 * picks Show for GET and Submit for POST; both look up the pending sign-in by its state value,
 * which the form carries from one to the other in a hidden field. Submit either redirects to the
 * link the sign-in yields or shows the form again with the refusal.
 */
#include "Demo/SignInPages.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoAccounts.h"
#include "Demo/DemoSignIn.h"

#include <QUrl>

namespace Corvanta::Demo::SignInPages {
namespace {

constexpr auto Style = "body{font-family:sans-serif;background:#111;color:#eee;display:flex;justify-content:center}"
                       "main{width:320px;margin-top:10vh}label{display:block;margin:12px 0}"
                       "input{display:block;width:100%;padding:8px;margin-top:4px;box-sizing:border-box}"
                       "button{padding:8px 24px;margin-top:12px}.error{color:#f66}";

QString Field(const std::map<QString, QString> &form, const QString &name)
{
    const auto it = form.find(name);
    return it == form.end() ? QString() : it->second;
}

// Only the value is escaped, so the other arguments must be fixed text. Passing them all to one
// arg() call matters too: a "%2" typed by the user is not taken for a placeholder.
QString Input(const QString &label, const QString &type, const QString &name, const QString &value,
              const QString &autocomplete)
{
    return QStringLiteral("<label>%1<input type=\"%2\" name=\"%3\" value=\"%4\" autocomplete=\"%5\"></label>")
        .arg(label, type, name, value.toHtmlEscaped(), autocomplete);
}

Response Form(const QString &state, const DemoSignIn::PageRequest &request, const QString &email,
              const QString &error, int status)
{
    QString content;
    if (!error.isEmpty())
        content += QStringLiteral("<p class=\"error\">%1</p>").arg(error.toHtmlEscaped());
    content += QStringLiteral("<form method=\"post\" action=\"%1\">").arg(request.signUp ? "/signup" : "/authorize");
    content += QStringLiteral("<input type=\"hidden\" name=\"state\" value=\"%1\">").arg(state.toHtmlEscaped());
    content += Input("Email address", "email", "email", email, "username");
    // An address known for single sign-on gets no password field; Submit then reads the absent
    // field as empty text. The address may come from the pending request or from a refused
    // submission, so the field can disappear on the second showing.
    const bool singleSignOn = !request.signUp && Accounts::IsSsoEmail(email.toStdString());
    if (request.signUp)
        content += Input("Display name", "text", "displayName", {}, "name");
    if (!singleSignOn)
        content += Input("Password", "password", "password", {}, request.signUp ? "new-password" : "current-password");
    content += QStringLiteral("<button type=\"submit\">%1</button></form>")
                   .arg(singleSignOn ? "Continue with single sign-on" : request.signUp ? "Create account" : "Sign in");
    return Page(status, request.signUp ? "Create your account" : "Sign in", content);
}

Response NotInProgress()
{
    return Page(404, "Sign in", "<p>This sign-in is no longer in progress. Please start again from the app.</p>");
}

Response Show(const Request &request)
{
    const QString state = request.query.queryItemValue("state", QUrl::FullyDecoded);
    const auto pending = DemoSignIn::Instance().FindPageRequest(state.toStdString());
    if (!pending)
        return NotInProgress();
    return Form(state, *pending, QString::fromStdString(pending->email), {}, 200);
}

Response Submit(const Request &request)
{
    const QString state = Field(request.form, "state");
    const QString email = Field(request.form, "email").trimmed();
    // Looked up before submitting, since a refusal needs it to show the right form again.
    const auto pending = DemoSignIn::Instance().FindPageRequest(state.toStdString());
    if (!pending)
        return NotInProgress();
    try {
        // The address and the display name are trimmed but the password is not, as spaces may
        // belong to it.
        const std::string link = DemoSignIn::Instance().SubmitPage(
            state.toStdString(), email.toStdString(), Field(request.form, "password").toStdString(),
            Field(request.form, "displayName").trimmed().toStdString());
        return {302, QByteArray::fromStdString(link), "<p>Returning to Corvanta…</p>"};
    } catch (const Backend::Exception &refusal) {
        // The typed address is kept, the password has to be entered again, and the refusal's code
        // becomes the page's status.
        return Form(state, *pending, email, QString::fromStdString(refusal.GetDescription()),
                    refusal.GetHttpStatusCode());
    }
}

} // namespace

// The title is escaped here but the content is not: callers pass finished HTML and escape what
// they put into it.
Response Page(int status, const QString &title, const QString &content)
{
    const QString html = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1 – Corvanta</title>"
                                        "<style>%2</style></head><body><main><h1>%1</h1>%3</main></body></html>")
                             .arg(title.toHtmlEscaped(), QLatin1String(Style), content);
    return {status, {}, html.toUtf8()};
}

Response Answer(const Request &request)
{
    const bool page = request.path == "/authorize" || request.path == "/signup";
    if (!page)
        return Page(404, "Not found", "<p>There is no such page.</p>");
    if (request.method == "GET")
        return Show(request);
    if (request.method == "POST")
        return Submit(request);
    return Page(405, "Not allowed", "<p>This page takes GET and POST only.</p>");
}

std::map<QString, QString> ParseForm(const QByteArray &body)
{
    std::map<QString, QString> fields;
    for (QByteArray pair : body.split('&')) {
        // Splitting and the plus replacement come before percent-decoding, so encoded characters
        // survive: "name=a%2Bb+c" gives "a+b c" under "name".
        pair.replace('+', ' ');
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        // A repeated name keeps its last value; a pair without an equals sign gets an empty one.
        fields[QUrl::fromPercentEncoding(name)] = QUrl::fromPercentEncoding(value);
    }
    return fields;
}

} // namespace Corvanta::Demo::SignInPages
