#include "RoomAccessViewController.h"

#include "utils/QmlScene.h"
#include "windows/MainWindow/MainWindow.h"

RoomAccessViewController *RoomAccessViewController::CreateView(const std::weak_ptr<MainWindow> &window)
{
    return CreateSceneController<RoomAccessViewController>(
        window, QUrl(QStringLiteral("qrc:/corvanta/gui/components/RoomAccessView/RoomAccessView.qml")),
        [&](RoomAccessViewController *controller) { controller->mainWindow = window; });
}

void RoomAccessViewController::AccessRoom(const RoomAccessTarget &accessTarget)
{
    target = accessTarget;
}
