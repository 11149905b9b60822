/*
 * Opens the room's stream, recording, device settings and Apple TV dialogs by pairing a RoomDialog
 * slot with the controller call that builds the item. Open runs that call with the window and the
 * live-room view and keeps the result in the slot; the Apple TV pair goes through OpenAppleTV,
 * which also connects the closing.
 */
#include "MainWindowRoomDialogs.h"

#include "MainWindow.h"
#include "MainWindowDeviceSettings.h"

#include "components/Recordings/StartRecordingModalController.h"
#include "components/StreamModals/AppleTV/AppleTVAttachModalController.h"
#include "components/StreamModals/AppleTV/AppleTVRequestModalController.h"
#include "components/StreamModals/DeckLink/DeckLinkModalController.h"
#include "components/StreamModals/DeckLinkOutput/DeckLinkOutputModalController.h"
#include "components/StreamModals/Device/DeviceStreamModalController.h"
#include "components/StreamModals/File/FileStreamModalController.h"
#include "components/StreamModals/Lodestar/LodestarModalController.h"
#include "components/StreamModals/MainDeviceSettings/MainDeviceSettingsModalController.h"
#include "components/StreamModals/NDI/NDIModalController.h"
#include "components/StreamModals/Screenshare/ScreenshareModalController.h"
#include "components/StreamModals/Tideline/TidelineModalController.h"
#include "components/StreamModals/WHIP/WHIPIngestModalController.h"
#include "room/LiveRoom.h"

// The room's dialogs, each opened by its own controller.

void MainWindowRoomDialogs::OpenDeckLinkStreamDialog()
{
    // The function itself serves as the opener, as it needs nothing beyond the window and the
    // parent item.
    Open(RoomDialog::DeckLinkStream, &DeckLinkModalController::Open);
}

void MainWindowRoomDialogs::OpenDeckLinkOutputDialog(const std::string &streamId)
{
    // Capturing streamId by reference is enough: Open calls the opener before it returns and keeps
    // no copy of it.
    Open(RoomDialog::DeckLinkOutput, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return DeckLinkOutputModalController::Open(shown, parent, streamId);
    });
}

void MainWindowRoomDialogs::OpenDeviceStreamDialog(int kind)
{
    Open(RoomDialog::DeviceStream, [kind](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return DeviceStreamModalController::Open(shown, parent, kind);
    });
}

void MainWindowRoomDialogs::OpenTidelineStreamDialog()
{
    Open(RoomDialog::TidelineStream, &TidelineModalController::Open);
}

void MainWindowRoomDialogs::OpenLodestarStreamDialog(int specialization)
{
    Open(RoomDialog::LodestarStream, [specialization](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return LodestarModalController::Open(shown, parent, specialization);
    });
}

void MainWindowRoomDialogs::OpenFileStreamDialog(bool url, bool flag, const std::string &firstText,
                                              const std::string &secondText)
{
    // The two flags share a type, and so do the two texts, so a swapped pair would still compile:
    // keep this order.
    Open(RoomDialog::FileStream, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return FileStreamModalController::Open(shown, parent, url, flag, firstText, secondText);
    });
}

void MainWindowRoomDialogs::OpenNDIStreamDialog()
{
    Open(RoomDialog::NDIStream, &NDIModalController::Open);
}

void MainWindowRoomDialogs::OpenWHIPIngestDialog()
{
    Open(RoomDialog::WHIPIngest, &WHIPIngestModalController::Open);
}

void MainWindowRoomDialogs::OpenScreenShareDialog()
{
    Open(RoomDialog::ScreenShare, &ScreenshareModalController::Open);
}

void MainWindowRoomDialogs::OpenStartRecordingDialog(bool legacy)
{
    // The conditional needs both functions to have one signature. They share a slot, so
    // IsDialogOpen does not tell which of them is shown.
    Open(RoomDialog::StartRecording,
         legacy ? &StartRecordingModalController::OpenLegacy : &StartRecordingModalController::Open);
}

bool MainWindowRoomDialogs::OpenMainDeviceSettingsDialog()
{
    // Tested ahead of Open's own check, so that without a window the current device settings are
    // not replaced for a dialog that cannot appear.
    if (window.expired())
        return false;
    // Must come before Open, whose opener reads Get() at once and would otherwise hand over the
    // previous settings.
    deviceSettings.Replace(true, std::nullopt);
    // True means that there was a window, not that the controller returned an item.
    return Open(RoomDialog::MainDeviceSettings, [this](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return MainDeviceSettingsModalController::Open(shown, parent, deviceSettings.Get());
    });
}

bool MainWindowRoomDialogs::OpenAppleTVAttachDialog(const std::string &roomId)
{
    return OpenAppleTV([&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return AppleTVAttachModalController::Open(shown, parent, roomId, 1);
    });
}

bool MainWindowRoomDialogs::OpenAppleTVRequestDialog(const std::string &firstText, const std::string &secondText)
{
    // The slot is the attach dialog's too, so CloseDialog(RoomDialog::AppleTV) acts on whichever
    // was opened last.
    return OpenAppleTV([&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return AppleTVRequestModalController::Open(shown, parent, firstText, secondText);
    });
}
