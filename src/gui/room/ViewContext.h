#pragma once

#include "room/RoomAccessTarget.h"
#include "room/RoomMode.h"

#include <QMetaObject>

#include <functional>
#include <memory>
#include <string>

class AppServices;
class LiveRoom;
class QObject;
class VulkanWindow;
struct DeepLink;
struct ToastRequest;
namespace Corvanta {
class VideoRoom;
}

// What a view, a dialog or a view controller needs of the window that shows it: the window's QML scene,
// its room, its toasts, the moves between its views and the application's services. The main window
// implements it and hands it to what it makes, which hands it on to what that makes; a test hands in its
// own. GUI thread only.
class ViewContext {
public:
    virtual ~ViewContext() = default;

    // The window whose QML scene shows the views: its engine makes their documents, its root item holds
    // them, its frames draw their video. Null once the window is gone.
    virtual std::shared_ptr<VulkanWindow> GetSceneWindow() = 0;
    // The window's room; empty until a room view first needs one.
    virtual std::weak_ptr<LiveRoom> GetRoom() const = 0;
    // The core's room engine that the views act on: the streams they stop, the data channel they write
    // to, the speaker they ask for. Null in a context that has none, where those actions do nothing.
    virtual std::shared_ptr<Corvanta::VideoRoom> GetVideoRoom() const = 0;

    // A toast in the window; while toasts are suppressed only one that insists is shown.
    virtual void ShowToast(const ToastRequest &request, bool showWhenSuppressed) = 0;
    virtual void ShowAlertsModal() = 0;

    // The window's views: each load replaces the one shown.
    virtual void LoadLogin() = 0;
    virtual void LoadDashboard() = 0;
    virtual void LoadRoomAccess(const RoomAccessTarget &target, const RoomMode &mode, bool enterAtOnce) = 0;
    virtual void LoadLobbyView(const std::string &roomHash, const RoomMode &mode, bool enterAtOnce) = 0;
    // Keeps the link and acts on it at once when a view is shown; false while none is.
    virtual bool OpenDeepLink(const DeepLink &link) = 0;

    virtual bool IsFullScreen() const = 0;
    virtual void SetFullScreen(bool enabled) = 0;
    // `changed` runs after each change of full screen, as long as `receiver` exists.
    virtual QMetaObject::Connection OnFullScreenChanged(QObject *receiver, std::function<void()> changed) = 0;

    // The application's secondary windows and modes; null in a process without the application object.
    virtual AppServices *GetAppServices() const = 0;
};

// The scene window of a context that may be gone; null then.
inline std::shared_ptr<VulkanWindow> SceneWindowOf(const std::weak_ptr<ViewContext> &context)
{
    const auto locked = context.lock();
    return locked ? locked->GetSceneWindow() : nullptr;
}
