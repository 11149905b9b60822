#include "RemoteControlDialogController.h"

#include "modules/Renderer/QmlScene.h"

namespace {

// A waiting answer that will never come: its continuations run and see a cancelled future.
void Cancel(std::unique_ptr<QPromise<bool>> promise)
{
    if (!promise)
        return;
    QFuture<bool> future = promise->future();
    if (future.isFinished())
        return;
    future.cancel();
    promise->finish();
}

} // namespace

RemoteControlDialogController::~RemoteControlDialogController()
{
    Cancel(TakePendingAnswer());
}

RemoteControlDialogController *RemoteControlDialogController::CreateView(const std::weak_ptr<VulkanWindow> &window)
{
    return CreateSceneController<RemoteControlDialogController>(
        window, QUrl(QStringLiteral("qrc:/corvanta/gui/components/ModalDialogs/RemoteControlDialogs.qml")),
        [](RemoteControlDialogController *controller) {
            controller->permissionRequestModal = FindNamedItem(controller, QStringLiteral("permissionRequestModal"));
            controller->permissionGrantModal = FindNamedItem(controller, QStringLiteral("permissionGrantModal"));
            controller->permissionRevokeModal = FindNamedItem(controller, QStringLiteral("permissionRevokeModal"));
        });
}

QFuture<bool> RemoteControlDialogController::RequestPermission(const std::string &userName)
{
    Cancel(TakePendingAnswer());
    // An open dialog now shows the newer requester and holds its buttons back for a moment, so that a
    // click meant for the earlier requester does not answer this one.
    CallQmlFunction(permissionRequestModal, "open", QString::fromStdString(userName));

    auto promise = std::make_unique<QPromise<bool>>();
    promise->start();
    QFuture<bool> future = promise->future();
    std::unique_ptr<QPromise<bool>> superseded;
    {
        std::lock_guard lock(answerMutex);
        superseded = std::exchange(pendingAnswer, std::move(promise));
    }
    Cancel(std::move(superseded));
    return future;
}

void RemoteControlDialogController::OpenPermissionGrantModal()
{
    CallQmlFunction(permissionGrantModal, "open");
}

void RemoteControlDialogController::OpenPermissionRevokeModal()
{
    CallQmlFunction(permissionRevokeModal, "open");
}

void RemoteControlDialogController::acceptPermissionRequest()
{
    Answer(true);
}

void RemoteControlDialogController::denyPermissionRequest()
{
    Answer(false);
}

void RemoteControlDialogController::Answer(bool granted)
{
    // Only the first answer to a request counts: the answered promise leaves the controller.
    const auto promise = TakePendingAnswer();
    if (!promise || promise->future().isFinished())
        return;
    promise->addResult(granted);
    promise->finish();
}

std::unique_ptr<QPromise<bool>> RemoteControlDialogController::TakePendingAnswer()
{
    std::lock_guard lock(answerMutex);
    return std::move(pendingAnswer);
}
