#include "AppNotices.h"

#include "services/DeepLink.h"
#include "services/Toast.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>

#include <QUrl>

#include <functional>

namespace {

// A toast asked for before the scene is ready would be dropped: it is shown once the scene is.
void ShowWhenReady(MainWindow &window, const ToastRequest &notice, std::function<void()> told = {})
{
    const auto show = [notice, told](MainWindow &shown) {
        if (told)
            told();
        shown.ShowToast(notice, false);
    };
    if (window.IsQmlReady()) {
        show(window);
        return;
    }
    QObject::connect(
        &window, &VulkanWindow::QmlReady, &window, [shown = &window, show] { show(*shown); }, Qt::SingleShotConnection);
}

} // namespace

void ShowKeptAsideSettingsNotice(MainWindow &window)
{
    const std::string keptAside = Corvanta::Configuration::TakeKeptAsideFile();
    if (keptAside.empty())
        return;
    // Persistent: the user may want to copy the path before the toast goes.
    const ToastRequest notice{Toast::Type::Warning, "Settings reset",
                              "Your settings could not be read, so the defaults apply. The old file was kept as "
                                  + keptAside + ".",
                              true};
    ShowWhenReady(window, notice, [keptAside] {
        LOG(Corvanta::Logger::Info, "App", "Told the user that the settings were kept aside as %s", keptAside.c_str());
    });
}

std::string RefusedLinkReason(const QUrl &url)
{
    if (!url.isValid())
        return "The link could not be read.";
    if (!IsServiceLink(url)) {
        // Only the host or the scheme: the rest of a link may carry codes and tokens.
        const QString host = url.host(QUrl::FullyDecoded);
        const QString where = host.isEmpty() ? url.scheme() + QStringLiteral(":") : host;
        return "Links to " + where.toStdString() + " are not opened here: only the service's own links are.";
    }
    return "The link names nothing the client can open.";
}

std::string OversizedLinkReason(unsigned length)
{
    return "The link is too long to open (" + std::to_string(length) + " characters).";
}

void ShowRefusedLinkNotice(MainWindow &window, const std::string &reason)
{
    LOG(Corvanta::Logger::Info, "App", "Link not opened: %s", reason.c_str());
    ShowWhenReady(window, ToastRequest{Toast::Type::Error, "Link not opened", reason, false});
}
