#include "MainWindowRoomWindows.h"

#include "MainWindow.h"

#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "windows/AppIntegrationsModal/AppIntegrationsModal.h"
#include "windows/ScreenshareOverlay/ScreenshareOverlayView.h"
#include "windows/StreamWindow/StreamWindow.h"

#include <QJSEngine>

MainWindowRoomWindows::MainWindowRoomWindows(LiveRoom &room, const std::weak_ptr<MainWindow> &window)
    : room(room), window(window)
{
}

MainWindowRoomWindows::~MainWindowRoomWindows() = default;

std::shared_ptr<LiveRoom> MainWindowRoomWindows::SharedRoom() const
{
    return std::static_pointer_cast<LiveRoom>(room.shared_from_this());
}

AppIntegrationsModal *MainWindowRoomWindows::GetAppIntegrationsModal(int integrationType) const
{
    if (integrationType != 0 && integrationType != 1)
        return nullptr;
    return appIntegrationsModals[integrationType];
}

void MainWindowRoomWindows::SetAppIntegrationsModal(AppIntegrationsModal *modal, int integrationType)
{
    if (integrationType == 0 || integrationType == 1)
        appIntegrationsModals[integrationType] = modal;
}

void MainWindowRoomWindows::OpenAppIntegrationsModal(int state, int integrationType)
{
    SetAppIntegrationsModal(AppIntegrationsModal::Open(state, SharedRoom(), integrationType), integrationType);
}

void MainWindowRoomWindows::CloseAppIntegrationsModal(int integrationType)
{
    if (AppIntegrationsModal *modal = GetAppIntegrationsModal(integrationType))
        modal->close();
}

void MainWindowRoomWindows::CloseAppIntegrationsModals()
{
    for (const auto &modal : appIntegrationsModals)
        if (modal)
            modal->close();
}

void MainWindowRoomWindows::OpenScreenshareOverlay(const std::string &streamId, int captureKind, int captureTarget)
{
    auto overlay = std::make_shared<ScreenshareOverlayView>(streamId, SharedRoom(), captureKind, captureTarget);
    QJSEngine::setObjectOwnership(overlay.get(), QJSEngine::CppOwnership);
    screenshareOverlays[streamId] = std::move(overlay);
}

void MainWindowRoomWindows::CloseScreenshareOverlay(const std::string &streamId)
{
    const auto found = screenshareOverlays.find(streamId);
    if (found == screenshareOverlays.end())
        return;
    found->second->close();
    screenshareOverlays.erase(found);
}

void MainWindowRoomWindows::CloseAllScreenshareOverlays()
{
    for (const auto &[id, overlay] : screenshareOverlays)
        overlay->close();
    screenshareOverlays.clear();
}

void MainWindowRoomWindows::OpenStreamWindow(const std::shared_ptr<StreamItem> &stream)
{
    auto popped = std::make_shared<StreamWindow>(SharedRoom(), window);
    // Its scene reaches it as the root window, and QML must never delete it.
    QJSEngine::setObjectOwnership(popped.get(), QJSEngine::CppOwnership);
    popped->SetStream(stream);
    popped->ShowFrameless();
    poppedOutStreamWindows[stream->GetId().toStdString()] = std::move(popped);
}

void MainWindowRoomWindows::CloseStreamWindow(const std::string &streamId)
{
    const auto found = poppedOutStreamWindows.find(streamId);
    if (found == poppedOutStreamWindows.end())
        return;
    found->second->hide();
    poppedOutStreamWindows.erase(found);
}

void MainWindowRoomWindows::DropStreamWindows()
{
    poppedOutStreamWindows.clear();
}
