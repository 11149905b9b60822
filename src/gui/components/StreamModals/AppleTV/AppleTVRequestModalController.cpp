#include "AppleTVRequestModalController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

QQuickItem *AppleTVRequestModalController::Open(const std::weak_ptr<MainWindow> &window, QQuickItem *parent,
                                                const std::string &firstText, const std::string &secondText)
{
    return OpenDialogItem(
        window.lock(), parent,
        QStringLiteral("qrc:/corvanta/gui/components/StreamModals/AppleTV/AppleTVRequestModal.qml"),
        {{"firstText", QString::fromStdString(firstText)}, {"secondText", QString::fromStdString(secondText)}});
}
