#include "DeckLinkOutputModalController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

QQuickItem *DeckLinkOutputModalController::Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent,
                                                const std::string &streamId)
{
    return OpenDialogItem(window, parent,
                          QStringLiteral("qrc:/corvanta/gui/components/StreamModals/DeckLinkOutput/"
                                         "DeckLinkOutputModal.qml"),
                          {{"streamId", QString::fromStdString(streamId)}});
}
