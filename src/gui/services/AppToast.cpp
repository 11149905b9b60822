#include "AppToast.h"

namespace {

std::function<void(const ToastRequest &)> &AppToastSink()
{
    static std::function<void(const ToastRequest &)> sink;
    return sink;
}

} // namespace

void ShowAppToast(Toast::Type type, std::string heading, std::string message)
{
    // A copy: showing a toast may run code that sets the sink again.
    if (const auto sink = AppToastSink())
        sink(ToastRequest{type, std::move(heading), std::move(message), false});
}

void SetAppToastSink(std::function<void(const ToastRequest &request)> sink)
{
    AppToastSink() = std::move(sink);
}
