#include "TidelineModalController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

QQuickItem *TidelineModalController::Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent)
{
    return OpenDialogItem(window, parent,
                          QStringLiteral("qrc:/corvanta/gui/components/StreamModals/Tideline/"
                                         "TidelineStreamSettingsModal.qml"));
}
