#pragma once

#include "room/ViewContext.h"
#include "services/Toast.h"

#include <memory>
#include <utility>
#include <vector>

// The context a window hands the views it makes, reduced to what a test watches: the toasts it shows.
// Nothing else happens; a test that needs the application's services overrides GetAppServices, one
// whose views act on the room engine hands it in as `engine`.
class ToastRecordingContext : public ViewContext {
public:
    explicit ToastRecordingContext(std::shared_ptr<Corvanta::VideoRoom> engine = nullptr)
        : engine(std::move(engine))
    {
    }

    std::shared_ptr<VulkanWindow> GetSceneWindow() override { return nullptr; }
    std::weak_ptr<LiveRoom> GetRoom() const override { return {}; }
    std::shared_ptr<Corvanta::VideoRoom> GetVideoRoom() const override { return engine; }
    void ShowToast(const ToastRequest &request, bool) override { toasts.push_back(request); }
    void ShowAlertsModal() override {}
    void LoadLogin() override {}
    void LoadDashboard() override {}
    void LoadRoomAccess(const RoomAccessTarget &, const RoomMode &, bool) override {}
    void LoadLobbyView(const std::string &, const RoomMode &, bool) override {}
    bool OpenDeepLink(const DeepLink &) override { return false; }
    bool IsFullScreen() const override { return false; }
    void SetFullScreen(bool) override {}
    QMetaObject::Connection OnFullScreenChanged(QObject *, std::function<void()>) override { return {}; }
    AppServices *GetAppServices() const override { return nullptr; }

    std::vector<ToastRequest> toasts;
    std::shared_ptr<Corvanta::VideoRoom> engine;
};
