/*
 * Connects a Frame.io or Box library through a consent page in the browser. Begin stores a random
 * state with its provider and returns the page address that carries it. Answer then routes the
 * browser's GET to Show, which renders the form, and its POST to Allow, which records the account
 * and redirects to the app. The pending map ties these requests together, and the mutex guards
 * each access to it. An entry leaves the map when Allow succeeds, so the page can be reloaded or
 * sent again after an error.
 */
#include "Demo/LibraryAuthorizations.h"

#include "Backend/Secrets.h"
#include "Demo/DemoLibraryData.h"
#include "Demo/DemoService.h"
#include "Demo/SignInPageServer.h"

#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace Corvanta::Demo {
namespace {

constexpr auto PagePath = "/library/authorize";

QString ProviderName(DAMIntegrationType type)
{
    return type == DAMIntegrationType::FrameIO ? QStringLiteral("Frame.io") : QStringLiteral("Box");
}

std::string LibraryAuthorizationsCallbackLink(DAMIntegrationType type)
{
    return type == DAMIntegrationType::FrameIO ? "corvanta://app/integrations/frameio" : "corvanta://app/integrations/box";
}

// Both the first page and the retry after a refused e-mail come from here. State, e-mail and error
// are escaped before they enter the HTML, since the first two can come straight from the request.
SignInPages::Response Form(DAMIntegrationType type, const QString &state, const QString &email, const QString &error,
                           int status)
{
    QString content;
    if (!error.isEmpty())
        content += QStringLiteral("<p class=\"error\">%1</p>").arg(error.toHtmlEscaped());
    content += QStringLiteral("<p>Corvanta asks to browse and stream the files of your %1 account.</p>")
                   .arg(ProviderName(type));
    content += QStringLiteral("<form method=\"post\" action=\"%1\">").arg(PagePath);
    content += QStringLiteral("<input type=\"hidden\" name=\"state\" value=\"%1\">").arg(state.toHtmlEscaped());
    // Both values go through one arg call, so a "%1" typed into the e-mail is not taken for a
    // placeholder.
    content += QStringLiteral("<label>%1 account<input type=\"email\" name=\"email\" value=\"%2\" autocomplete=\"username\">"
                              "</label>")
                   .arg(ProviderName(type), email.toHtmlEscaped());
    content += QStringLiteral("<button type=\"submit\">Allow</button></form>");
    return SignInPages::Page(status, QStringLiteral("Connect %1").arg(ProviderName(type)), content);
}

SignInPages::Response NotPending()
{
    return SignInPages::Page(404, QStringLiteral("Connect a library"),
                             QStringLiteral("<p>This link is no longer valid. Please start again from the app.</p>"));
}

QString FormField(const SignInPages::Request &request, const QString &name)
{
    const auto it = request.form.find(name);
    return it == request.form.end() ? QString() : it->second;
}

} // namespace

LibraryAuthorizations &LibraryAuthorizations::Instance()
{
    // Never deleted, so a request still being answered at exit does not meet a destroyed mutex or
    // map.
    static auto *instance = new LibraryAuthorizations;
    return *instance;
}

std::string LibraryAuthorizations::Begin(DAMIntegrationType type)
{
    const std::string state = Backend::RandomHex(16);
    {
        std::lock_guard lock(mutex);
        pending[state] = type;
    }
    QUrl page = SignInPageServer::Instance().BaseUrl();
    page.setPath(PagePath);
    // The provider in the query decides nothing later: Show and Allow take it from the pending
    // entry, so editing the address cannot switch providers.
    page.setQuery(QUrlQuery{{"state", QString::fromStdString(state)},
                            {"provider", type == DAMIntegrationType::FrameIO ? "frameio" : "box"}});
    return page.toString().toStdString();
}

SignInPages::Response LibraryAuthorizations::Answer(const SignInPages::Request &request)
{
    if (request.path != PagePath)
        return SignInPages::Page(404, "Not found", "<p>There is no such page.</p>");
    if (request.method == "GET")
        return Show(request);
    if (request.method == "POST")
        return Allow(request);
    return SignInPages::Page(405, "Not allowed", "<p>This page takes GET and POST only.</p>");
}

SignInPages::Response LibraryAuthorizations::Show(const SignInPages::Request &request)
{
    const QString state = request.query.queryItemValue("state", QUrl::FullyDecoded);
    std::optional<DAMIntegrationType> type;
    {
        // The type is copied out, so the lock is released before the library data is read.
        std::lock_guard lock(mutex);
        if (const auto it = pending.find(state.toStdString()); it != pending.end())
            type = it->second;
    }
    if (!type)
        return NotPending();
    const auto email = LibraryData::LibraryOfType(*type).value("accountEmail", std::string());
    return Form(*type, state, QString::fromStdString(email), {}, 200);
}

SignInPages::Response LibraryAuthorizations::Allow(const SignInPages::Request &request)
{
    const QString state = FormField(request, "state");
    const QString email = FormField(request, "email").trimmed();
    // Held to the end, so of two simultaneous posts with one state the second finds the entry gone
    // and gets the 404 page. LibraryData::SetIntegration therefore runs under this lock and must
    // not call back into this class.
    std::lock_guard lock(mutex);
    const auto it = pending.find(state.toStdString());
    if (it == pending.end())
        return NotPending();
    const DAMIntegrationType type = it->second;
    // A refused address keeps the entry pending: "ann" returns the form with status 400 and the
    // text still filled in, and a corrected post can follow.
    if (!email.contains('@') || email.contains(' '))
        return Form(type, state, email, QStringLiteral("Please enter the e-mail address of your account."), 400);
    pending.erase(it);
    LibraryData::SetIntegration(type, email.toStdString());
    return {302, QByteArray::fromStdString(LibraryAuthorizationsCallbackLink(type)),
            QStringLiteral("<p>Returning to Corvanta…</p>").toUtf8()};
}

} // namespace Corvanta::Demo
