/*
 * Routes the close signal of either Apple TV dialog to one handler, choosing the connection by the
 * dialog's class; null or an item of another class gets no connection.
 */
#include "AppleTVModal.h"

#include "AppleTVAttachModalController.h"
#include "AppleTVRequestModalController.h"

void ConnectCloseAppleTVModal(QQuickItem *dialog, QObject *context, std::function<void(AppleTVModal)> handler)
{
    if (auto *attach = qobject_cast<AppleTVAttachModalController *>(dialog))
        QObject::connect(attach, &AppleTVAttachModalController::CloseAppleTVModal, context, std::move(handler));
    else if (auto *request = qobject_cast<AppleTVRequestModalController *>(dialog))
        QObject::connect(request, &AppleTVRequestModalController::CloseAppleTVModal, context, std::move(handler));
}
