/*
 * Passes a toast on to the main window, holding a shared reference so the window outlives the
 * call.
 */
#include "AppToast.h"

#include "CorvantaApp.h"
#include "windows/MainWindow/MainWindow.h"

void ShowAppToast(Toast::Type type, std::string heading, std::string message)
{
    auto *app = CorvantaApp::Instance();
    if (const auto window = app ? app->GetMainWindow().lock() : nullptr)
        window->ShowToast(ToastRequest{type, std::move(heading), std::move(message), false}, false);
}
