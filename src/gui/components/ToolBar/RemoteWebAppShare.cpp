/*
 * Starts a web page as an App Share in two asynchronous steps and reports failures as tool bar
 * toasts. Start turns away unusable addresses and asks whether the room's sidecar limit is
 * reached; StartBrowser then marks the start as under way, shows the loading notice and requests
 * the browser. Either answer to that request lowers the flag and dismisses the notice.
 */
#include "RemoteWebAppShare.h"

#include "ToolBarToast.h"
#include "components/ToastNotifications/RemoteAppLoadingToast.h"
#include "room/LiveRoom.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RemoteAppService.h>

#include <QUrl>

namespace {

bool IsWebAddress(const QString &url)
{
    // An address such as https:page parses but has no host, so the scheme test alone would let it
    // through.
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !address.host().isEmpty();
}

} // namespace

RemoteWebAppShare::RemoteWebAppShare(const std::weak_ptr<LiveRoom> &room, const std::weak_ptr<ViewContext> &window)
    : room(room), window(window)
{
}

void RemoteWebAppShare::Start(const QString &title, const QString &url)
{
    const auto locked = room.lock();
    // The flag goes up only in StartBrowser, so a second Start during the limit check gets past
    // this test.
    if (!locked || starting)
        return;
    // The service opens whatever address it gets in its browser.
    if (!IsWebAddress(url)) {
        Fail(QStringLiteral("App Share needs a web address starting with http:// or https://"));
        return;
    }
    ThenOnThreadOf(this, Corvanta::Backend::BackendAPIService::Instance()->IsSidecarsLimitReached(locked->GetRoomId()),
                   [this, title, url](bool reached) {
                       if (!reached) {
                           StartBrowser(title.toStdString(), url.toStdString());
                           return;
                       }
                       RemoteAppLoadingToast::Instance()->Dismiss();
                       Fail(QStringLiteral("You\u2019ve reached the maximum number of App Share streams"));
                   })
        .onFailed(this, [this] {
            RemoteAppLoadingToast::Instance()->Dismiss();
            Fail(QStringLiteral("Failed to prepare App Share"));
        });
}

// Two starts may pass their limit checks side by side: the first answer starts its browser, the
// second finds it on its way.
void RemoteWebAppShare::StartBrowser(const std::string &title, const std::string &url)
{
    // The limit check took time, so the room is looked up again and the flag read again before
    // anything is requested.
    const auto locked = room.lock();
    if (!locked || starting)
        return;
    // Raised ahead of the request so that a second limit answer arriving before the browser's is
    // turned away above.
    SetStarting(true);
    const std::string appTitle = !title.empty()
                                     ? title
                                     : QUrl(QString::fromStdString(url), QUrl::TolerantMode)
                                           .host(QUrl::FullyDecoded)
                                           .toStdString();
    // With the title Whiteboard and the display name Guest this gives "Whiteboard | Guest"; an
    // empty title gives "App Share | Guest".
    const std::string streamName = (title.empty() ? std::string("App Share") : title) + " | "
                                   + locked->GetUserDisplayName();
    RemoteAppLoadingToast::Instance()->Show({});
    ThenOnThreadOf(this,
                   Corvanta::Backend::RemoteAppService::Instance()->StartRemoteBrowser(locked->GetRoomId(), streamName,
                                                                                       appTitle, url),
                   [this](const std::string &) {
                       SetStarting(false);
                       RemoteAppLoadingToast::Instance()->Dismiss();
                   })
        .onFailed(this, [this, title] {
            SetStarting(false);
            RemoteAppLoadingToast::Instance()->Dismiss();
            Fail(QStringLiteral("Failed to start ") + QString::fromStdString(title));
        });
}

void RemoteWebAppShare::StopSidecars()
{
    const auto locked = room.lock();
    if (!locked)
        return;
    Corvanta::Backend::BackendAPIService::Instance()->DestroyAllSidecars(locked->GetRoomId());
    // The flag drops here whatever becomes of the pending start, so CanStart is true again at
    // once.
    SetStarting(false);
}

void RemoteWebAppShare::SetStarting(bool value)
{
    // Lowering a flag that is already down, as StopSidecars may do, emits no signal.
    if (value == starting)
        return;
    starting = value;
    emit CanStartChanged();
}

void RemoteWebAppShare::Fail(const QString &message) const
{
    ShowToolBarToast(window, Toast::Type::Error, message);
}
