#include "AppleTVAttachModalController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

QQuickItem *AppleTVAttachModalController::Open(const std::weak_ptr<MainWindow> &window, QQuickItem *parent,
                                               const std::string &roomId, int origin)
{
    return OpenDialogItem(window.lock(), parent,
                          QStringLiteral("qrc:/corvanta/gui/components/StreamModals/AppleTV/AppleTVAttachModal.qml"),
                          {{"roomId", QString::fromStdString(roomId)}, {"origin", origin}});
}
