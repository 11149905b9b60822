#include "modules/Renderer/QmlVulkanRenderControl.h"

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <QtQuick/private/qquickrendercontrol_p.h>

namespace {

// Qt Quick 6.4 gives keyboard focus to a render-control scene only when it recognises the focus window
// as the scene's render window, which the stock private class never does. Answering for our host
// window lets forwarded keys reach the focused item.
class HostWindowRenderControlPrivate : public QQuickRenderControlPrivate {
public:
    HostWindowRenderControlPrivate(QQuickRenderControl *control, const QWindow *host)
        : QQuickRenderControlPrivate(control), host(host)
    {
    }

    bool isRenderWindow(const QWindow *candidate) override { return candidate == host; }

private:
    const QWindow *host;
};

} // namespace

QmlVulkanRenderControl::QmlVulkanRenderControl(VulkanWindow *hostWindow)
    : QQuickRenderControl(*new HostWindowRenderControlPrivate(this, hostWindow), hostWindow), window(hostWindow)
{
}

QmlVulkanRenderControl::~QmlVulkanRenderControl() = default;

QWindow *QmlVulkanRenderControl::renderWindow(QPoint *offset)
{
    if (offset)
        *offset = QPoint(0, 0);
    return window;
}
