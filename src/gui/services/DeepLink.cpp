/*
 * Recognises links that belong to the service and builds the web links that the client opens.
 * ParseDeepLink refuses what IsServiceLink does not accept, stores the link's https form, then
 * tests the original link for an authorization code and after that its path and query, taking the
 * first match. The host of recording links comes from the server connection, the web domain and
 * the help centre's host from the configuration; they are looked up on each call and nothing is
 * kept here.
 */
#include "DeepLink.h"

#include <Corvanta/Backend/Auth0Service.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Configuration.h>

#include "SettingsKeys.h"

#include <QDesktopServices>
#include <QUrlQuery>
#include <QUuid>

namespace {

constexpr auto DefaultWebDomain = "corvanta.example";
constexpr auto DefaultHelpCenterHost = "help.corvanta.example";
constexpr auto CustomScheme = "corvanta";

QString DecodedPath(const QUrl &link)
{
    // Full decoding also turns "%2F" into '/', so an encoded slash separates segments for the
    // callers that split the path.
    return link.path(QUrl::FullyDecoded);
}

QString QueryValue(const QUrlQuery &query, const QString &key)
{
    return query.queryItemValue(key, QUrl::PrettyDecoded);
}

// Values from outside (a chat message, a room record) must not be able to add path segments or
// query items to the link, so each one is percent-encoded on its own. Well-formed values (letters,
// digits, '-', '_', '.', '~') come out unchanged.
QString Encoded(const std::string &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(value)));
}

QUrl WebLink(const QString &pathAndQuery)
{
    // `pathAndQuery` must start with '/' and have its values encoded already: tolerant parsing
    // keeps a sequence such as "%2F" as it is and does not encode it twice.
    return QUrl("https://" + QString::fromStdString(GetConfiguredHost()) + pathAndQuery, QUrl::TolerantMode);
}

} // namespace

QString GetWebDomain()
{
    return QString::fromStdString(
        Corvanta::Configuration::GetPropertyString(Corvanta::Settings::WebDomain, DefaultWebDomain));
}

QString GetHelpCenterHost()
{
    return QString::fromStdString(
        Corvanta::Configuration::GetPropertyString(Corvanta::Settings::HelpCenterHost, DefaultHelpCenterHost));
}

QUrl NormalizeDeepLinkUrl(const QUrl &link)
{
    if (link.scheme() != QLatin1String(CustomScheme))
        return link;
    QUrl web;
    web.setScheme("https");
    web.setHost(link.host(QUrl::FullyDecoded) + '.' + GetWebDomain(), QUrl::DecodedMode);
    web.setPath(link.path(QUrl::FullyDecoded), QUrl::DecodedMode);
    if (link.hasQuery())
        web.setQuery(link.query(QUrl::PrettyDecoded), QUrl::TolerantMode);
    return web;
}

std::optional<QString> GetLastPathSegment(const QUrl &link, const QString &word)
{
    const QString path = DecodedPath(link);
    if (!path.contains(word))
        return std::nullopt;
    // The last segment is taken wherever `word` stands: "/rooms" gives "rooms" itself, and a path
    // ending in '/' gives an empty string, so callers check the value where its form matters.
    return path.split('/').last();
}

std::optional<std::pair<QString, QString>> ParseSpecialInvite(const QUrl &link)
{
    const QString path = DecodedPath(link);
    if (!path.contains(QLatin1String("accept_special_invite")))
        return std::nullopt;
    // The leading '/' yields an empty first part: "/accept_special_invite/abc" splits into "",
    // "accept_special_invite" and "abc", hence three.
    const QStringList parts = path.split('/');
    if (parts.size() != 3)
        return std::nullopt;
    const QString token = parts.last();
    const QString roomId = QueryValue(QUrlQuery(link), "roomId");
    if (!IsValidUuid(roomId) || token.isEmpty())
        return std::nullopt;
    return std::make_pair(roomId, token);
}

bool IsValidUuid(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Text that cannot be read gives the null UUID, so the all-zero UUID is refused along with
    // malformed text.
    return !QUuid::fromString(text).isNull();
}

std::optional<DeepLink> ParseDeepLink(const std::string &text)
{
    return ParseDeepLink(QUrl(QString::fromStdString(text), QUrl::TolerantMode));
}

bool IsServiceLink(const QUrl &link)
{
    if (!link.isValid())
        return false;
    const QString host = link.host(QUrl::FullyDecoded).toLower();
    // A host that makes no valid web host ("a." and the domain) would leave the web form without one.
    if (link.scheme() == QLatin1String(CustomScheme))
        return !host.isEmpty() && !NormalizeDeepLinkUrl(link).host().isEmpty();
    if (link.scheme() != QLatin1String("https") || host.isEmpty())
        return false;
    const QString domain = GetWebDomain().toLower();
    // The dot before the domain makes the match end at a label: "app.corvanta.example" passes,
    // "notcorvanta.example" does not. With an empty domain the suffix would be "." alone and match
    // any host ending in a dot, hence the check.
    return host == QString::fromStdString(GetConfiguredHost()).toLower() || host == domain
        || (!domain.isEmpty() && host.endsWith('.' + domain));
}

std::optional<DeepLink> ParseDeepLink(const QUrl &link)
{
    if (!IsServiceLink(link))
        return std::nullopt;
    DeepLink result;
    result.url = NormalizeDeepLinkUrl(link);

    // Tested before any path, so a link that carries a code is a sign-in answer whatever its path
    // says.
    const std::string authorizationCode = Corvanta::Backend::Auth0Service::ParseAuthorizationCode(link);
    if (!authorizationCode.empty()) {
        result.type = DeepLink::Type::AuthorizationCode;
        result.code = authorizationCode;
        result.state = Corvanta::Backend::Auth0Service::ParseAuthorizationState(link);
        return result;
    }

    const QString path = DecodedPath(link);
    const QUrlQuery query(link);

    if (path.contains(QLatin1String("sso"))) {
        result.type = DeepLink::Type::SingleSignOn;
        return result;
    }
    // Without its query item the link is not taken here and falls through to the later tests; the
    // same holds for the e-mail confirmation below.
    if (path.contains(QLatin1String("reset-password")) && query.hasQueryItem("token")) {
        result.type = DeepLink::Type::ResetPassword;
        result.token = QueryValue(query, "token").toStdString();
        return result;
    }
    if (path.contains(QLatin1String("verify")) && query.hasQueryItem("emailConfirmationToken")) {
        result.type = DeepLink::Type::VerifyEmail;
        result.token = QueryValue(query, "emailConfirmationToken").toStdString();
        return result;
    }
    // "accept_special_invite" does not contain "accept_invite", so special invites pass this test
    // and reach their own.
    if (const auto token = GetLastPathSegment(link, "accept_invite")) {
        result.type = DeepLink::Type::AcceptInvite;
        result.token = token->toStdString();
        return result;
    }
    if (const auto invite = ParseSpecialInvite(link)) {
        result.type = DeepLink::Type::AcceptSpecialInvite;
        result.inviteRoomId = invite->first.toStdString();
        result.code = invite->second.toStdString();
        return result;
    }
    // The UUID check lets paths such as "/rooms" or "/rooms/list" fall through instead of becoming
    // a room with a meaningless id.
    if (const auto roomId = GetLastPathSegment(link, "rooms"); roomId && IsValidUuid(*roomId)) {
        result.type = DeepLink::Type::Room;
        result.roomId = roomId->toStdString();
        return result;
    }
    if (path.contains(QLatin1String("integrations/box"))) {
        result.type = DeepLink::Type::BoxIntegration;
        return result;
    }
    if (path.contains(QLatin1String("integrations/frameio"))) {
        result.type = DeepLink::Type::FrameIOIntegration;
        return result;
    }
    // A service link of no known kind gives nothing, so a returned link never has the type None.
    return std::nullopt;
}

std::string GetConfiguredHost()
{
    return Corvanta::Backend::BackendAPIService::Instance()->GetConnectionInfo().hostname;
}

QUrl BuildRecordingLink(const std::string &roomHash, const std::string &recordingId, int startTime)
{
    // For example "/room/h1/recordings/r2?startTime=90"; the number needs no encoding.
    return WebLink("/room/" + Encoded(roomHash) + "/recordings/" + Encoded(recordingId)
                   + "?startTime=" + QString::number(startTime));
}

QUrl BuildRecordingsPageLink(const std::string &roomHash)
{
    return WebLink("/room/" + Encoded(roomHash) + "/recordings");
}

QUrl BuildHelpCenterLink()
{
    return QUrl("https://" + GetHelpCenterHost() + "/hc/en-us", QUrl::TolerantMode);
}

void OpenRecordingLink(const std::string &roomHash, const std::string &recordingId, int startTime)
{
    QDesktopServices::openUrl(BuildRecordingLink(roomHash, recordingId, startTime));
}

void OpenRecordingsPage(const std::string &roomHash)
{
    QDesktopServices::openUrl(BuildRecordingsPageLink(roomHash));
}

void OpenHelpCenter()
{
    QDesktopServices::openUrl(BuildHelpCenterLink());
}
