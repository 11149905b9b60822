#include "StartRecordingModalController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

QQuickItem *StartRecordingModalController::Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent)
{
    return OpenDialogItem(window, parent,
                          QStringLiteral("qrc:/corvanta/gui/components/Recordings/StartRecordingModal.qml"));
}

QQuickItem *StartRecordingModalController::OpenLegacy(const std::shared_ptr<MainWindow> &window, QQuickItem *parent)
{
    return OpenDialogItem(window, parent,
                          QStringLiteral("qrc:/corvanta/gui/components/Recordings/LegacyStartRecordingModal.qml"));
}
