#include "KeptAsideSettingsNotice.h"

#include "services/Toast.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>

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
    const auto show = [notice, keptAside](MainWindow &shown) {
        LOG(Corvanta::Logger::Info, "App", "Told the user that the settings were kept aside as %s", keptAside.c_str());
        shown.ShowToast(notice, false);
    };
    if (window.IsQmlReady()) {
        show(window);
        return;
    }
    QObject::connect(
        &window, &VulkanWindow::QmlReady, &window, [shown = &window, show] { show(*shown); }, Qt::SingleShotConnection);
}
