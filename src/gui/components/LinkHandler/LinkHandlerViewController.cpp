/*
 * Turns the user's answers about a room link into a QFuture. ConfirmRoomLink decides which
 * questions apply, opens the first modal and keeps at most one promise in pendingConfirmation; the
 * invokable methods then lead from modal to modal until FinishPending or CancelPending settles it.
 * The room question comes before the domain question, and a new connection is saved before the
 * promise finishes, so continuations run with the chosen server in force.
 */
#include "LinkHandlerViewController.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AuthenticationProvider.h>
#include <Corvanta/Backend/BackendAPIService.h>

#include <QUrl>

namespace {

// A wait that ends without the link: its continuations run and see a cancelled future.
void Cancel(std::unique_ptr<QPromise<void>> promise)
{
    // A null promise means that no wait was open, so callers need not check first.
    if (!promise || promise->future().isFinished())
        return;
    promise->future().cancel();
    promise->finish();
}

} // namespace

LinkHandlerViewController::~LinkHandlerViewController()
{
    // Runs before the members are destroyed, so continuations of an open wait see the cancellation
    // while the controller's fields still exist.
    CancelPending();
}

LinkHandlerViewController *LinkHandlerViewController::Create(const std::weak_ptr<ViewContext> &mainWindow)
{
    return CreateSceneController<LinkHandlerViewController>(
        SceneWindowOf(mainWindow), QUrl(QStringLiteral("qrc:/corvanta/gui/components/LinkHandler/LinkHandlerDialogs.qml")),
        [&](LinkHandlerViewController *controller) {
            controller->mainWindow = mainWindow;
            controller->roomJoinConfirmationModal = FindNamedItem(controller, QStringLiteral("roomJoinConfirmationModal"));
            controller->envChangeConfirmationModal = FindNamedItem(controller, QStringLiteral("envChangeConfirmationModal"));
            controller->envSaveConfirmationModal = FindNamedItem(controller, QStringLiteral("envSaveConfirmationModal"));
        });
}

QFuture<void> LinkHandlerViewController::ConfirmRoomLink(const QUrl &linkUrl, const std::string &roomId)
{
    needsRoomJoinConfirmation = false;
    needsEnvironmentChange = false;
    // One wait exists at a time: that of an older link is settled as cancelled before the
    // candidate below is replaced.
    CancelPending();

    const auto backend = Corvanta::Backend::BackendAPIService::Instance();
    const Corvanta::Configuration::ConnectionInfo current = backend->GetConnectionInfo();
    const std::string linkHost = linkUrl.host(QUrl::FullyDecoded).toStdString();
    // Everything but the host name is copied from the connection in force, so the other settings
    // carry over to the link's server.
    candidateConnectionInfo = current;
    candidateConnectionInfo.hostname = linkHost;

    if (const auto window = mainWindow.lock(); window && !window->GetRoom().expired())
        needsRoomJoinConfirmation = !IsCurrentRoom(linkUrl, roomId);
    // Host names compare byte for byte: another letter case is another domain.
    needsEnvironmentChange = !linkHost.empty() && linkHost != current.hostname;

    // At most one modal opens here. With room R open on host A, a link to R on host B sets both
    // flags, since the same id on another host is another room: the room modal opens now, and
    // roomJoinConfirm opens the domain modal afterwards.
    if (needsRoomJoinConfirmation)
        roomJoinOpenConfirmationModal();
    else if (needsEnvironmentChange)
        envChangeOpenConfirmationModal();
    else
        return Corvanta::Async::MakeReadyFuture();

    pendingConfirmation = std::make_unique<QPromise<void>>();
    pendingConfirmation->start();
    return pendingConfirmation->future();
}

bool LinkHandlerViewController::IsCurrentRoom(const QUrl &linkUrl, const std::string &roomId) const
{
    const auto window = mainWindow.lock();
    const auto room = window ? window->GetRoom().lock() : nullptr;
    return room && NamesRoom(linkUrl, roomId, *room);
}

bool LinkHandlerViewController::NamesRoom(const QUrl &linkUrl, const std::string &roomId, const StreamRoom &room)
{
    // An empty id names no room; otherwise either the id or the hash may match. A link without a
    // host is taken to mean the current server.
    if (roomId.empty() || (roomId != room.GetRoomId() && roomId != room.GetDetails().GetRoomHash()))
        return false;
    const std::string linkHost = linkUrl.host(QUrl::FullyDecoded).toStdString();
    return linkHost.empty() || linkHost == Corvanta::Backend::BackendAPIService::Instance()->GetConnectionInfo().hostname;
}

void LinkHandlerViewController::roomJoinOpenConfirmationModal()
{
    CallQmlFunction(roomJoinConfirmationModal, "open");
}

void LinkHandlerViewController::roomJoinConfirm()
{
    CallQmlFunction(roomJoinConfirmationModal, "close");
    if (!pendingConfirmation)
        return;
    // Agreeing to leave the room finishes the wait only if no change of host is left to ask about.
    if (needsEnvironmentChange)
        envChangeOpenConfirmationModal();
    else
        FinishPending();
}

void LinkHandlerViewController::roomJoinCancel()
{
    CallQmlFunction(roomJoinConfirmationModal, "close");
    CancelPending();
}

void LinkHandlerViewController::envChangeOpenConfirmationModal()
{
    CallQmlFunction(envChangeConfirmationModal, "open");
}

void LinkHandlerViewController::envChangeConfirm()
{
    CallQmlFunction(envChangeConfirmationModal, "close");
    // The wait stays open here; envSaveTemporary settles it.
    envSaveOpenConfirmationModal();
}

void LinkHandlerViewController::envChangeCancel()
{
    // Turning this question down still follows the link: the candidate is saved as temporary and
    // the wait finishes instead of being cancelled.
    envSaveTemporary(true);
    CallQmlFunction(envChangeConfirmationModal, "close");
}

void LinkHandlerViewController::envSaveOpenConfirmationModal()
{
    CallQmlFunction(envSaveConfirmationModal, "open", QString::fromStdString(candidateConnectionInfo.hostname));
}

void LinkHandlerViewController::envSaveTemporary(bool isTemporary)
{
    const auto backend = Corvanta::Backend::BackendAPIService::Instance();
    // The core forgets the sign-in of the previous host on any change of host, for this run too, so
    // that no token of one server ever goes to another.
    backend->SaveConnectionInfo(candidateConnectionInfo, isTemporary);
    if (!isTemporary)
        backend->GetAuthProvider()->ClearAuthTokens();
    CallQmlFunction(envSaveConfirmationModal, "close");
    if (pendingConfirmation)
        FinishPending();
}

void LinkHandlerViewController::FinishPending()
{
    // Continuations may ask for a new confirmation: the promise leaves the controller first.
    const auto promise = std::move(pendingConfirmation);
    if (promise && !promise->future().isFinished())
        promise->finish();
}

void LinkHandlerViewController::CancelPending()
{
    // Moving into the by-value parameter empties the member before any continuation runs, as in
    // FinishPending.
    Cancel(std::move(pendingConfirmation));
}
