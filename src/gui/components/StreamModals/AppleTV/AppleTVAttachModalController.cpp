/*
 * Runs the dialog that submits an Apple TV's code to the service. Open builds it from its QML
 * document and sets the room before completion; componentComplete then wires attachState to the
 * handlers. The document sets the code and calls attachDevice, whose future is loaded into
 * attachState. Success shows a toast and asks the owner to close the dialog, while an error shows
 * a toast and leaves it open for another attempt.
 */
#include "AppleTVAttachModalController.h"

#include "AppleTVDialogOpener.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"
#include "services/AppToast.h"

#include <Corvanta/Backend/AppleTVServiceClient.h>

namespace {

// The root of this document has to be an AppleTVAttachModalController, or Open returns null.
const QString AppleTVAttachModalDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/AppleTV/AppleTVAttachModal.qml");

} // namespace

// The state is a child of the dialog, so Qt deletes both together.
AppleTVAttachModalController::AppleTVAttachModalController(QQuickItem *parent)
    : QQuickItem(parent), attachState(new LoadableState<bool>(this))
{
}

AppleTVAttachModalController *AppleTVAttachModalController::Open(const std::weak_ptr<ViewContext> &window,
                                                                 QQuickItem *container, const std::string &roomId,
                                                                 std::int32_t attachMode)
{
    // Capturing by reference works because the opener runs the callback before it returns, while
    // the arguments still exist.
    return OpenAppleTVDialog<AppleTVAttachModalController>(
        SceneWindowOf(window), container, AppleTVAttachModalDocument,
        [&](AppleTVAttachModalController &dialog) { dialog.SetRoom(roomId, attachMode); });
}

void AppleTVAttachModalController::componentComplete()
{
    QQuickItem::componentComplete();
    connect(attachState, &LoadableStateBase::IsLoadingChanged, this, &AppleTVAttachModalController::AttachEnabledChanged);
    connect(attachState, &LoadableStateBase::ValueLoaded, this, &AppleTVAttachModalController::OnAccepted);
    connect(attachState, &LoadableStateBase::ErrorMessageChanged, this, &AppleTVAttachModalController::OnError);
    // Lets bindings read attachEnabled again, now that the state's loading changes are connected
    // to the same signal.
    emit AttachEnabledChanged();
}

void AppleTVAttachModalController::SetDeviceCode(const QString &code)
{
    // Trimming comes before the comparison, so adding a space around the stored code changes
    // nothing and keeps the current state.
    const QString trimmed = code.trimmed();
    if (trimmed == deviceCode)
        return;
    deviceCode = trimmed;
    emit DeviceCodeChanged(deviceCode);
    attachState->Reset();
    // Emitted here because attachEnabled also depends on the code being non-empty, which the
    // state's own loading signal does not report.
    emit AttachEnabledChanged();
}

void AppleTVAttachModalController::SetDeviceCodeReusable(bool reusable)
{
    if (reusable == deviceCodeReusable)
        return;
    deviceCodeReusable = reusable;
    emit DeviceCodeReusableChanged();
}

// Idle, Error and Loaded all allow a submission, so that the user can try again after a failure.
bool AppleTVAttachModalController::IsAttachEnabled() const
{
    return !deviceCode.isEmpty() && !attachState->IsLoading();
}

void AppleTVAttachModalController::attachDevice()
{
    // Takes the stored code as it is, without consulting IsAttachEnabled.
    const std::string code = deviceCode.toStdString();
    const auto service = Corvanta::Backend::AppleTVServiceClient::Instance();
    QFuture<void> attached;
    switch (attachMode) {
    case RoomById:
        attached = service->AttachDevice(code, deviceCodeReusable, roomId);
        break;
    case CurrentRoom:
        attached = service->AttachDevice(code, deviceCodeReusable);
        break;
    default:
        // An unknown mode leaves before Load, so attachState keeps its state and no toast appears.
        return;
    }
    // The continuation only turns completion into a value; the result reaches the dialog through the
    // state's watcher on this thread, and nowhere once the dialog is gone.
    attachState->Load(attached.then(QtFuture::Launch::Sync, [] { return true; }));
}

void AppleTVAttachModalController::closeModal()
{
    // Only asks; the dialog stays until its owner acts on the signal.
    emit CloseAppleTVModal(AppleTVModal::Attach);
}

void AppleTVAttachModalController::OnAccepted()
{
    ShowAppToast(Toast::Type::Info, "Code accepted", "Waiting for approval from room admin");
    closeModal();
}

void AppleTVAttachModalController::OnError(const QString &errorMessage)
{
    // The message also changes when it becomes empty, and that is no failure to show.
    if (errorMessage.isEmpty())
        return;
    ShowAppToast(Toast::Type::Error, {}, errorMessage.toStdString());
}
