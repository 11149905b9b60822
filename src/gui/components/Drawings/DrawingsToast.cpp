#include "DrawingsToast.h"

#include "CorvantaApp.h"
#include "components/ToastNotifications/Toast.h"
#include "windows/MainWindow/MainWindow.h"

void ShowDrawingsBroadcastFailedToast()
{
    auto *app = CorvantaApp::Instance();
    const auto window = app ? app->GetMainWindow().lock() : nullptr;
    if (!window)
        return;
    window->ShowToast(ToastRequest{Toast::Type::Warning, {}, "Failed to broadcast drawings", false}, false);
}
