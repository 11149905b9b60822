#include "MainWindowRoomHost.h"

#include "MainWindow.h"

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

// The room's dialogs, each opened by its own controller and kept by the host's dialogs.

void MainWindowRoomHost::OpenDeckLinkStreamDialog()
{
    dialogs.Open(RoomDialog::DeckLinkStream, &DeckLinkModalController::Open);
}

void MainWindowRoomHost::OpenDeckLinkOutputDialog(const std::string &streamId)
{
    dialogs.Open(RoomDialog::DeckLinkOutput, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return DeckLinkOutputModalController::Open(shown, parent, streamId);
    });
}

void MainWindowRoomHost::OpenDeviceStreamDialog(int kind)
{
    dialogs.Open(RoomDialog::DeviceStream, [kind](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return DeviceStreamModalController::Open(shown, parent, kind);
    });
}

void MainWindowRoomHost::OpenTidelineStreamDialog()
{
    dialogs.Open(RoomDialog::TidelineStream, &TidelineModalController::Open);
}

void MainWindowRoomHost::OpenLodestarStreamDialog(int specialization)
{
    dialogs.Open(RoomDialog::LodestarStream, [specialization](const std::shared_ptr<MainWindow> &shown,
                                                              QQuickItem *parent) {
        return LodestarModalController::Open(shown, parent, specialization);
    });
}

void MainWindowRoomHost::OpenFileStreamDialog(bool url, bool flag, const std::string &firstText,
                                              const std::string &secondText)
{
    dialogs.Open(RoomDialog::FileStream, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return FileStreamModalController::Open(shown, parent, url, flag, firstText, secondText);
    });
}

void MainWindowRoomHost::OpenNDIStreamDialog()
{
    dialogs.Open(RoomDialog::NDIStream, &NDIModalController::Open);
}

void MainWindowRoomHost::OpenWHIPIngestDialog()
{
    dialogs.Open(RoomDialog::WHIPIngest, &WHIPIngestModalController::Open);
}

void MainWindowRoomHost::OpenScreenShareDialog()
{
    dialogs.Open(RoomDialog::ScreenShare, &ScreenshareModalController::Open);
}

void MainWindowRoomHost::OpenStartRecordingDialog(bool legacy)
{
    dialogs.Open(RoomDialog::StartRecording,
                 legacy ? &StartRecordingModalController::OpenLegacy : &StartRecordingModalController::Open);
}

bool MainWindowRoomHost::OpenMainDeviceSettingsDialog()
{
    if (window.expired())
        return false;
    ReplaceDeviceSettings(true, std::nullopt);
    return dialogs.Open(RoomDialog::MainDeviceSettings, [this](const std::shared_ptr<MainWindow> &shown,
                                                               QQuickItem *parent) {
        return MainDeviceSettingsModalController::Open(shown, parent, GetMainDeviceSettingsController());
    });
}

bool MainWindowRoomHost::OpenAppleTVAttachDialog(const std::string &roomId)
{
    return dialogs.OpenAppleTV([&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return AppleTVAttachModalController::Open(shown, parent, roomId, 1);
    });
}

bool MainWindowRoomHost::OpenAppleTVRequestDialog(const std::string &firstText, const std::string &secondText)
{
    return dialogs.OpenAppleTV([&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return AppleTVRequestModalController::Open(shown, parent, firstText, secondText);
    });
}

void MainWindowRoomHost::OpenRoomAccessPopup(const std::string &roomHash, const std::string &roomId, bool isPublic)
{
    dialogs.OpenRoomAccessPopup(roomHash, roomId, isPublic);
}

void MainWindowRoomHost::OpenRoomSettingsPopup(const std::string &roomId, const std::string &roomName, bool isPublic)
{
    dialogs.OpenRoomSettingsPopup(roomId, roomName, isPublic);
}

void MainWindowRoomHost::CloseDialog(RoomDialog dialog)
{
    dialogs.Close(dialog);
}

bool MainWindowRoomHost::IsDialogOpen(RoomDialog dialog) const
{
    return dialogs.IsOpen(dialog);
}
