#include "AppleTVModal.h"

#include "AppleTVModalItem.h"

void ConnectCloseAppleTVModal(QQuickItem *dialog, QObject *context, std::function<void(AppleTVModal)> handler)
{
    if (auto *item = qobject_cast<AppleTVModalItem *>(dialog))
        QObject::connect(item, &AppleTVModalItem::CloseAppleTVModal, context,
                         [handler = std::move(handler)](int kind) { handler(static_cast<AppleTVModal>(kind)); });
}
