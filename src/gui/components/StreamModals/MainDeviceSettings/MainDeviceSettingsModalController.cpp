#include "MainDeviceSettingsModalController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

QQuickItem *MainDeviceSettingsModalController::Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent)
{
    return OpenDialogItem(window, parent,
                          QStringLiteral("qrc:/corvanta/gui/components/StreamModals/"
                                         "MainDeviceSettings/MainDeviceSettingsModal.qml"));
}
