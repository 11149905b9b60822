#include "KeptAsideSettingsNotice.h"

#include "services/Toast.h"
#include "utils/ThreadHandOff.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>
#include <Corvanta/SavedFiles.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace {

// A toast holds one line: the file's name, beside its own folder; the log has the whole path.
std::string FileName(const std::string &path)
{
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

// Persistent: the user may want to read the name before the toast goes.
void ShowWhenSceneShows(MainWindow &window, const ToastRequest &notice, const std::string &told)
{
    const auto show = [notice, told](MainWindow &shown) {
        LOG(Corvanta::Logger::Info, "App", "Told the user %s", told.c_str());
        shown.ShowToast(notice, false);
    };
    if (window.IsQmlReady()) {
        show(window);
        return;
    }
    QObject::connect(
        &window, &VulkanWindow::QmlReady, &window, [shown = &window, show] { show(*shown); }, Qt::SingleShotConnection);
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
            ShowWhenSceneShows(*shown, {Toast::Type::Warning, "Not saved",
                                        FileName(failure.path) + " could not be saved (" + failure.reason
                                            + "); it keeps what it held before.",
                                        true},
                               "that " + failure.path + " could not be saved");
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
    ShowWhenSceneShows(window, {Toast::Type::Warning, "Settings reset",
                                "Your settings could not be read, so the defaults apply. The old file was kept as "
                                    + FileName(keptAside) + ".",
                                true},
                       "that the settings were kept aside as " + keptAside);
}
