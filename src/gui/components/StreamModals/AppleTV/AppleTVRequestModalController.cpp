/*
 * Lets a room admin approve or refuse a device. Open sets the request before the dialog completes,
 * and componentComplete connects approveState to closing and to error reporting. The document
 * calls approveRequest with the answer, whose outcome comes back through that state.
 */
#include "AppleTVRequestModalController.h"

#include "AppleTVDialogOpener.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"
#include "services/AppToast.h"

#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Logger.h>

namespace {

// The category under which failed answers are logged.
constexpr const char *AppleTVRequestModalControllerCategory = "AppleTV";

const QString AppleTVRequestModalDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/AppleTV/AppleTVRequestModal.qml");

} // namespace

AppleTVRequestModalController::AppleTVRequestModalController(QQuickItem *parent)
    : QQuickItem(parent), approveState(new LoadableState<bool>(this))
{
}

AppleTVRequestModalController *AppleTVRequestModalController::Open(const std::weak_ptr<ViewContext> &window,
                                                                   QQuickItem *container,
                                                                   const std::string &requestId,
                                                                   const std::string &deviceName)
{
    return OpenAppleTVDialog<AppleTVRequestModalController>(
        SceneWindowOf(window), container, AppleTVRequestModalDocument,
        [&](AppleTVRequestModalController &dialog) { dialog.SetRequest(requestId, deviceName); });
}

void AppleTVRequestModalController::componentComplete()
{
    QQuickItem::componentComplete();
    // Connected to closeModal without looking at the value, so a refusal that was delivered closes
    // the dialog just as an approval does.
    connect(approveState, &LoadableStateBase::ValueLoaded, this, &AppleTVRequestModalController::closeModal);
    connect(approveState, &LoadableStateBase::ErrorMessageChanged, this, &AppleTVRequestModalController::OnError);
}

// A newer answer replaces a pending one: only its outcome is reported.
void AppleTVRequestModalController::approveRequest(bool isApproved)
{
    const auto service = Corvanta::Backend::AppleTVServiceClient::Instance();
    // The service's future carries no value of its own, so the continuation supplies the answer
    // given. It captures only that flag, not the dialog, and so does not depend on the dialog's
    // lifetime.
    approveState->Load(service->ApproveDevice(requestId, isApproved).then(QtFuture::Launch::Sync, [isApproved] {
        return isApproved;
    }));
}

void AppleTVRequestModalController::closeModal()
{
    emit CloseAppleTVModal(AppleTVModal::Request);
}

void AppleTVRequestModalController::OnError(const QString &errorMessage)
{
    // An empty message means there is no error to report.
    if (errorMessage.isEmpty())
        return;
    // The message goes in as an argument to "%s", so a percent sign in it is not taken for a
    // format directive.
    LOG(Corvanta::Logger::Error, AppleTVRequestModalControllerCategory, "%s", errorMessage.toUtf8().constData());
    ShowAppToast(Toast::Type::Error, {}, errorMessage.toStdString());
}
