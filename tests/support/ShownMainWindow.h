#pragma once

#include "CorvantaApp.h"
#include "room/LiveRoom.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Render/VulkanContext.h>
#include <Corvanta/VideoRoom.h>

#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// A main window on the test display, as the client shows it. Tests that need its scene skip when the
// machine has no Vulkan device.
namespace ShownMainWindow {

inline bool VulkanAvailable()
{
    return Corvanta::Render::VulkanContext::GetContext(0)->GetDevice() != nullptr;
}

// Made like the client's start-up makes it (handed the application, when there is one), not shown yet.
inline std::shared_ptr<MainWindow> Make()
{
    auto window = MainWindow::Create(Corvanta::VideoRoom::Instance(), nullptr, CorvantaApp::Instance());
    window->ApplyMinimumSize();
    window->resize(1280, 720);
    return window;
}

inline bool WaitForScene(MainWindow &window, int timeoutMs = 30000)
{
    return QTest::qWaitFor([&] { return window.IsQmlReady(); }, timeoutMs);
}

// Shown without the start-up's account step, scene ready.
inline std::shared_ptr<MainWindow> MakeReady()
{
    auto window = Make();
    window->show();
    if (!WaitForScene(*window))
        return nullptr;
    return window;
}

// The window's live room, entered as the user "me" of the room "room-1" (hash "hash-1"), as the tests
// of the room's dialogs open them.
inline std::shared_ptr<LiveRoom> EnterRoom(MainWindow &window)
{
    auto room = window.CreateRoom();
    room->GetDetails().SetUserId("me");
    room->GetDetails().SetRoomInformation("room-1", "hash-1");
    room->EnterLiveRoom();
    return room;
}

inline QQuickItem *Root(const MainWindow &window)
{
    return window.GetRootItem().lock().get();
}

template<typename T>
T *Find(const MainWindow &window)
{
    QQuickItem *root = Root(window);
    return root ? root->findChild<T *>() : nullptr;
}

inline QQuickItem *FindNamed(const MainWindow &window, const char *name)
{
    QQuickItem *root = Root(window);
    return root ? root->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}

// The pop-up (dialog) inside one of the named anchors of the window's dialog documents.
inline QObject *DialogIn(const MainWindow &window, const char *anchor)
{
    QQuickItem *item = FindNamed(window, anchor);
    if (!item)
        return nullptr;
    for (QObject *child : item->children())
        if (child->property("opened").isValid())
            return child;
    return nullptr;
}

inline bool IsOpen(const QObject *dialog)
{
    return dialog && dialog->property("opened").toBool();
}

inline void SetCachedAccount(bool signedIn)
{
    auto accounts = Corvanta::Backend::AccountService::Instance();
    if (signedIn)
        accounts->SetAccountInfo(Corvanta::Backend::AccountInfoEntity{"user-1", "ann@example.com", "Ann"});
    else
        accounts->SetAccountInfo(std::nullopt);
}

// Shown with a signed-in user's dashboard, as most tests of what lies above the views want it.
inline std::shared_ptr<MainWindow> MakeReadyOnDashboard()
{
    auto window = MakeReady();
    if (!window)
        return nullptr;
    SetCachedAccount(true);
    window->LoadDashboard();
    return window;
}

// What the window shows, taken from the test display, for a look by a developer; only when
// CORVANTA_SCREENSHOT_DIR names a folder.
inline void SaveScreenshot(const QString &name, const QWindow *window = nullptr)
{
    const QByteArray folder = qgetenv("CORVANTA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(300);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = window ? window->geometry() : screen->geometry();
    screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(QString::fromLocal8Bit(folder) + '/' + name + ".png");
}

// The shown top-level windows of one kind (stream, thumbnails, modal windows...).
template<typename Window>
QList<Window *> VisibleWindows()
{
    QList<Window *> windows;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *typed = qobject_cast<Window *>(window); typed && typed->isVisible())
            windows << typed;
    return windows;
}

} // namespace ShownMainWindow
