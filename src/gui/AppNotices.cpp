#include "AppNotices.h"

#include "services/DeepLink.h"
#include "services/Toast.h"
#include "utils/ThreadHandOff.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>
#include <Corvanta/SavedFiles.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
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

// A toast holds one line: the file's name, beside its own folder; the log has the whole path.
std::string FileName(const std::string &path)
{
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

void TellWhenFilesCannotBeSaved(MainWindow &window)
{
    const QPointer<MainWindow> shown(&window);
    // Called on the thread that failed to write. The listener goes as the event loop ends, before the
    // application does; a write that fails after that has no window to tell.
    Corvanta::SavedFiles::SetFailureListener([shown](const Corvanta::SavedFiles::Failure &failure) {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        RunOnThreadOf(application, [shown, failure] {
            if (!shown)
                return;
            // Persistent: the user may want to read the name before the toast goes.
            ShowWhenReady(*shown,
                          {Toast::Type::Warning, "Not saved",
                           FileName(failure.path) + " could not be saved (" + failure.reason
                               + "); it keeps what it held before.",
                           true},
                          [path = failure.path] {
                              LOG(Corvanta::Logger::Info, "App", "Told the user that %s could not be saved",
                                  path.c_str());
                          });
        });
    });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                     [] { Corvanta::SavedFiles::SetFailureListener({}); });
}

} // namespace

void ShowKeptAsideSettingsNotice(MainWindow &window)
{
    TellWhenFilesCannotBeSaved(window);
    const std::string keptAside = Corvanta::Configuration::TakeKeptAsideFile();
    if (keptAside.empty())
        return;
    // Persistent: the user may want to read the name before the toast goes.
    const ToastRequest notice{Toast::Type::Warning, "Settings reset",
                              "Your settings could not be read, so the defaults apply. The old file was kept as "
                                  + FileName(keptAside) + ".",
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
