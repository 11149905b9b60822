#pragma once

#include <QString>
#include <QUrl>

#include <optional>
#include <string>
#include <utility>

// A link the client was opened with, or that the user pasted, once recognised.
struct DeepLink {
    enum class Type : int {
        ResetPassword,
        VerifyEmail,
        AcceptInvite,
        AcceptSpecialInvite,
        Room,
        SingleSignOn,
        AuthorizationCode,
        BoxIntegration,
        FrameIOIntegration,
        None,
    };

    QUrl url;           // the link in its web form
    Type type = Type::None;
    std::string token;        // ResetPassword, VerifyEmail, AcceptInvite
    std::string roomId;       // Room
    std::string inviteRoomId; // AcceptSpecialInvite
    std::string code;         // AcceptSpecialInvite: the invite token; AuthorizationCode: the code
    std::string state;        // AuthorizationCode: the sign-in it belongs to
};

// Empty for anything that is not one of the service's links (IsServiceLink): such a link is refused
// whatever its path says.
std::optional<DeepLink> ParseDeepLink(const std::string &text);
std::optional<DeepLink> ParseDeepLink(const QUrl &link);

// A "corvanta://<host>/…" link, or an https link on the configured server, the web domain or one of
// its subdomains. Anything else (another scheme such as javascript:, smb: or file:, plain http, another
// host) is no link of the service's, so that a link cannot send a sign-in code or a room's visitor
// elsewhere.
bool IsServiceLink(const QUrl &link);

// A "corvanta://<sub>/<path>" link becomes "https://<sub>.<web domain>/<path>"; others are unchanged.
QUrl NormalizeDeepLinkUrl(const QUrl &link);
// The last segment of the decoded path when the path contains `word`.
std::optional<QString> GetLastPathSegment(const QUrl &link, const QString &word);
// (room id, token) of "/accept_special_invite/<token>?roomId=<uuid>".
std::optional<std::pair<QString, QString>> ParseSpecialInvite(const QUrl &link);
bool IsValidUuid(const QString &text);

// The host of the server connection in force; the host of every web link the client opens.
std::string GetConfiguredHost();
// The domain that custom-scheme links are rewritten to, and the help centre's host: settings with
// defaults, so that a deployment on another domain needs no new build.
QString GetWebDomain();
QString GetHelpCenterHost();

QUrl BuildRecordingLink(const std::string &roomHash, const std::string &recordingId, int startTime);
QUrl BuildRecordingsPageLink(const std::string &roomHash);
QUrl BuildHelpCenterLink();

void OpenRecordingLink(const std::string &roomHash, const std::string &recordingId, int startTime);
void OpenRecordingsPage(const std::string &roomHash);
void OpenHelpCenter();
