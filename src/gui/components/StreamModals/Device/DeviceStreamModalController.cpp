#include "DeviceStreamModalController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

QQuickItem *DeviceStreamModalController::Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent, int kind)
{
    return OpenDialogItem(window, parent,
                          QStringLiteral("qrc:/corvanta/gui/components/StreamModals/Device/"
                                         "DeviceStreamModal.qml"),
                          {{"kind", kind}});
}
