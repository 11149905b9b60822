#include "LobbyCover.h"

#include "components/LobbyView/LobbyController.h"
#include "modules/Renderer/QmlScene.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace {

// Out of the scene first: an item that is being destroyed leaves its parent on the way.
bool IsWaiting(const LobbyController &lobby)
{
    return lobby.parentItem() && lobby.GetViewState() == LobbyController::Lobby && !lobby.IsInitialized();
}

} // namespace

void CoverLobbyWhileItWaits(LobbyController &lobby, std::function<void(bool)> showCover)
{
    if (!IsWaiting(lobby))
        return;
    showCover(true);
    // Once, the first time the lobby has something to show; leaving the scene counts too. The
    // connections have the lobby as context: none runs after it is gone.
    const auto connections = std::make_shared<std::vector<QMetaObject::Connection>>();
    const auto uncover = [target = &lobby, showCover = std::move(showCover), connections] {
        if (IsWaiting(*target))
            return;
        for (const auto &connection : *connections)
            QObject::disconnect(connection);
        showCover(false);
    };
    connections->push_back(QObject::connect(&lobby, &LobbyController::IsInitializedChanged, &lobby, uncover));
    connections->push_back(QObject::connect(&lobby, &LobbyController::ViewStateChanged, &lobby, uncover));
    connections->push_back(QObject::connect(&lobby, &QQuickItem::parentChanged, &lobby, uncover));
}

void RemoveLobbyOnceShown(LobbyController *lobby, QQuickItem *liveRoomView)
{
    if (!lobby)
        return;
    QQuickItem *curtain = liveRoomView ? FindNamedItem(liveRoomView, QStringLiteral("enterTransition")) : nullptr;
    if (!curtain) {
        if (!liveRoomView || liveRoomView->isVisible()) {
            RemoveViewItem(lobby);
            return;
        }
        QObject::connect(liveRoomView, &QQuickItem::visibleChanged, lobby, [lobby] { RemoveViewItem(lobby); },
                         Qt::SingleShotConnection);
        QObject::connect(liveRoomView, &QObject::destroyed, lobby, [lobby] { RemoveViewItem(lobby); },
                         Qt::SingleShotConnection);
        return;
    }
    // Over the live-room view and fading with its curtain, the loading screen gives way to the room
    // instead of to a black window; it takes no input meanwhile.
    lobby->setZ(liveRoomView->z() + 1);
    lobby->setEnabled(false);
    const auto follow = [lobby, curtain] {
        lobby->setOpacity(curtain->opacity());
        if (curtain->opacity() <= 0)
            RemoveViewItem(lobby);
    };
    QObject::connect(curtain, &QQuickItem::opacityChanged, lobby, follow);
    QObject::connect(liveRoomView, &QObject::destroyed, lobby, [lobby] { RemoveViewItem(lobby); },
                     Qt::SingleShotConnection);
}
