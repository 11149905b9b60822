#include "FileStreamModalController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

QQuickItem *FileStreamModalController::Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent, bool isUrl,
                                            bool flag, const std::string &firstText, const std::string &secondText)
{
    return OpenDialogItem(window, parent,
                          QStringLiteral("qrc:/corvanta/gui/components/StreamModals/File/FileStreamModal.qml"),
                          {{"isUrl", isUrl},
                           {"flag", flag},
                           {"firstText", QString::fromStdString(firstText)},
                           {"secondText", QString::fromStdString(secondText)}});
}
