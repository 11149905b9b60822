#include "LodestarModalController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

QQuickItem *LodestarModalController::Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent,
                                          int specialization)
{
    return OpenDialogItem(window, parent,
                          QStringLiteral("qrc:/corvanta/gui/components/StreamModals/Lodestar/"
                                         "LodestarStreamModal.qml"),
                          {{"specialization", specialization}});
}
