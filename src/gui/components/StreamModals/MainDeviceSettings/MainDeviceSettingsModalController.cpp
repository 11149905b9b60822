/*
 * Creates the device settings dialog from its QML document, connects it to the room's settings
 * controller and starts the preview. Open gives the controller the engine and the video item first
 * and refreshes the preview last, because the refresh needs the engine for its meter. Closing goes
 * through the room's dialogs, so the item is not deleted by its own method.
 */
#include "MainDeviceSettingsModalController.h"

#include "MainDeviceSettingsController.h"
#include "components/StreamModals/DialogItemOpener.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"

QQuickItem *MainDeviceSettingsModalController::Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent,
                                                    const std::shared_ptr<MainDeviceSettingsController> &settings)
{
    if (!window || !parent)
        return nullptr;
    const auto locked = window->GetRoom().lock();
    if (!locked)
        return nullptr;
    // The room's host keeps the owning reference; the dialog only borrows the controller.
    QQuickItem *item = OpenDialogItem(
        SceneWindowOf(window), parent,
        QStringLiteral("qrc:/corvanta/gui/components/StreamModals/MainDeviceSettings/MainDeviceSettingsModal.qml"),
        {{QStringLiteral("handler"), QVariant::fromValue(settings.get())}});
    auto *dialog = qobject_cast<MainDeviceSettingsModalController *>(item);
    // Covers both a failed load and a root item of another type; deleting null does nothing.
    if (!dialog) {
        delete item;
        return nullptr;
    }
    dialog->room = locked;
    dialog->setVisible(true);
    // Without settings the dialog is still shown, with a null handler and no preview.
    if (!settings)
        return dialog;
    settings->SetVideoRoom(window->GetVideoRoom());
    // The video item is optional: without it the preview is still refreshed, but this dialog
    // supplies no place for the frames.
    if (auto *preview = qobject_cast<VideoFrameController *>(FindNamedItem(dialog, QStringLiteral("capturerController")))) {
        preview->SetSourceZOrder(0);
        preview->AttachToWindow(window->GetSceneWindow().get(), true);
        settings->SetCapturerController(preview);
    }
    settings->RefreshCameraPreview(locked->GetDetails().GetRoomMode());
    return dialog;
}

void MainDeviceSettingsModalController::closeModal()
{
    // Does nothing once the room is gone.
    if (const auto locked = room.lock())
        locked->GetDialogs().CloseMainDeviceSettingsModal();
}
