/*
 * Opens the support chat, either in a window with a web view or in the system's browser. Create
 * makes the window only where WebView2 is available, and OpenWithoutWindow is the way that needs
 * no window. Both get their address from LoggedChatUrl, which builds it from the configuration,
 * the account and the room, and logs it in redacted form. Closing the window reports to its holder
 * through `released`.
 */
#include "SupportChatWindow.h"

#include "services/AppToast.h"
#include "services/Version.h"
#include "windows/WebViewWindow/WebView2Window.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>

#include <QDesktopServices>
#include <QOperatingSystemVersion>
#include <QQuickItem>
#include <QUrlQuery>

#include <unistd.h>

namespace {
constexpr auto SupportChatWindowCategory = "Support";
} // namespace

SupportChatWindow::SupportChatWindow(std::string roomName, std::string roomHash, std::function<void()> released)
    : roomName(std::move(roomName)), roomHash(std::move(roomHash)), released(std::move(released))
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    // `this->` picks the members: the parameters of the same names have been moved from. With no
    // chat address configured, the content gets an empty URL.
    LoadContentDocument(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/SupportChatWindow/SupportChatWindow.qml")),
                        [this](QQuickItem *content) { content->setProperty("url", LoggedChatUrl(this->roomName, this->roomHash)); });
    SetUpFrame(QStringLiteral("Support Live Chat"), false, QSize(Width, Height));
}

SupportChatWindow::~SupportChatWindow() = default;

std::shared_ptr<SupportChatWindow> SupportChatWindow::Create(const std::string &roomName, const std::string &roomHash,
                                                             std::function<void()> released)
{
    // The caller has to expect null; `released` is then never called.
    if (!WebView2Window::IsWebView2Available()) {
        LOG(Corvanta::Logger::Warning, SupportChatWindowCategory, "WebView2 not available");
        return nullptr;
    }
    return std::make_shared<SupportChatWindow>(roomName, roomHash, std::move(released));
}

// For a room with hash ab12 the query carries noBrowserCheck, the account's name and email, the
// room's name, a room_url ending in /rooms/ab12, and the client's version and system. Parts
// without a source are left out, except that an account without an email sends "None".
QUrl SupportChatWindow::BuildChatUrl(const std::string &roomName, const std::string &roomHash)
{
    const QString configured = QString::fromStdString(Corvanta::Configuration::GetChatSupportURL());
    // The empty URL is the sign of failure that OpenInBrowser tests for.
    if (configured.isEmpty()) {
        LOG(Corvanta::Logger::Error, SupportChatWindowCategory, "No live chat URL");
        return {};
    }
    QUrl url(configured, QUrl::TolerantMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("noBrowserCheck"), QStringLiteral("true"));
    if (const auto account = Corvanta::Backend::AccountService::Instance()->GetAccountInfo()) {
        query.addQueryItem(QStringLiteral("display_name"), QString::fromStdString(account->displayName));
        query.addQueryItem(QStringLiteral("email"),
                           account->email.empty() ? QStringLiteral("None") : QString::fromStdString(account->email));
    }
    // QUrlQuery takes percent sequences in a value as already encoded. Encoding first keeps a
    // literal percent sign: a room named "50%" goes in as "50%25".
    if (!roomName.empty())
        query.addQueryItem(QStringLiteral("room_name"),
                           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(roomName))));
    if (!roomHash.empty()) {
        const std::string host = Corvanta::Backend::BackendAPIService::Instance()->GetConnectionInfo().hostname;
        query.addQueryItem(QStringLiteral("room_url"), QStringLiteral("https://%1/rooms/%2")
                                                            .arg(QString::fromStdString(host),
                                                                 QString::fromStdString(roomHash)));
    }
    query.addQueryItem(QStringLiteral("client"), QStringLiteral("Desktop client %1 | %2")
                                                     .arg(QString::fromLatin1(Version::Number()),
                                                          QOperatingSystemVersion::current().name()));
    // This replaces a query that the configured address may already have; its path and fragment
    // stay.
    url.setQuery(query);
    return url;
}

// Only the system's own handler for web addresses is asked: the address is handed over fully encoded,
// never through a shell or a command line of our making.
void SupportChatWindow::OpenInBrowser(const std::string &roomName, const std::string &roomHash)
{
    const QUrl url = LoggedChatUrl(roomName, roomHash);
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

void SupportChatWindow::OpenWithoutWindow(const std::string &roomName, const std::string &roomHash)
{
    // The effective user counts, so a client started by another user but running with root's
    // rights is refused too. The check comes before the address is built, so nothing is opened or
    // logged as a chat URL.
    if (::geteuid() == 0) {
        LOG(Corvanta::Logger::Warning, SupportChatWindowCategory, "Live chat not opened: the client runs as root");
        ShowAppToast(Toast::Type::Error, "Live chat unavailable", RootNotice);
        return;
    }
    OpenInBrowser(roomName, roomHash);
}

// The address holds the user's name and email, so it goes to the log only through Redacted. An
// empty result is logged and returned as well.
QUrl SupportChatWindow::LoggedChatUrl(const std::string &roomName, const std::string &roomHash)
{
    const QUrl url = BuildChatUrl(roomName, roomHash);
    LOG(Corvanta::Logger::Debug, SupportChatWindowCategory, "Live chat URL: %s",
        Corvanta::Logger::Redacted(url.toEncoded(QUrl::FullyEncoded).toStdString()).c_str());
    return url;
}

void SupportChatWindow::closeEvent(QCloseEvent *)
{
    // After the window's own event handling has returned: its holder may destroy it.
    QMetaObject::invokeMethod(
        this, [release = released] {
            // `released` may be empty; closing then tells no one. The call is bound to the window
            // and is dropped if the window is destroyed before it runs.
            if (release)
                release();
        },
        Qt::QueuedConnection);
}
