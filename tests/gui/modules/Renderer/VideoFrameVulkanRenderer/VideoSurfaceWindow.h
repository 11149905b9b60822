#pragma once

#include "VulkanTestSupport.h"

#include "components/VideoFrame/VideoFrameController.h"
#include "modules/Renderer/VideoFrameVulkanRenderer.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <Corvanta/VideoFrameBuffer.h>

#include <QQuickItem>
#include <QTest>

#include <memory>

// A Vulkan window on the test display whose scene is one video item over the whole window, with the
// item attached to the window as a stream tile would be. Tests read back what the X server shows, and
// other tests' windows share the display: these sit in the bottom-right corner, each at its own place.
struct VideoSurfaceWindow {
    static constexpr int Width = 320;
    static constexpr int Height = 160;

    bool Show(const QString &document = QStringLiteral("VideoSurface.qml"), int slot = 0)
    {
        window = std::make_unique<VulkanWindow>(
            QUrl::fromLocalFile(QStringLiteral(CORVANTA_TEST_DATA_DIR "/") + document));
        window->resize(Width, Height);
        window->setPosition(1920 - Width * (slot + 1), 1080 - Height);
        window->show();
        window->raise();
        if (!QTest::qWaitFor([this] { return window->IsQmlReady(); }, 30000))
            return false;
        const auto root = window->GetRootItem().lock();
        video = root ? root->findChild<VideoFrameController *>("video") : nullptr;
        if (video)
            video->AttachToWindow(window.get(), false);
        return root != nullptr;
    }

    // Hands the picture in with a number of its own, as a stream would.
    void Show(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
    {
        frame->SetFrameNumber(++frameNumber);
        video->SetFrame(frame);
    }

    // Shows the picture and waits until the screen can show nothing older: the renderer has taken it
    // and the window has rendered once more than it has swap-chain images since. A read-back started
    // earlier may still find the previous picture, which passes for this one when both look alike.
    bool ShowAndWaitUntilPresented(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
    {
        Show(frame);
        return WaitUntilPresented(video, frameNumber);
    }

    // The same for picture `number` of another video item of the window.
    bool WaitUntilPresented(VideoFrameController *controller, int64_t number)
    {
        const auto renderer = controller->GetRenderer();
        if (!renderer)
            return false;
        int rendersSinceTaken = -1;
        const auto counter = QObject::connect(window.get(), &VulkanWindow::WillRender, window.get(), [&] {
            if (rendersSinceTaken >= 0)
                ++rendersSinceTaken;
            else if (const auto current = renderer->GetCurrentFrame(); current && current->GetFrameNumber() == number)
                rendersSinceTaken = 0;
        });
        const int wanted = int(window->GetSwapChainImageCount()) + 1;
        // The window draws only when asked; the frames after the picture are asked for here.
        const bool presented = QTest::qWaitFor(
            [&] {
                if (rendersSinceTaken >= 0)
                    window->RequestFrame();
                return rendersSinceTaken >= wanted;
            },
            10000);
        QObject::disconnect(counter);
        return presented;
    }

    std::unique_ptr<VulkanWindow> window;
    VideoFrameController *video = nullptr;
    int64_t frameNumber = 0;
};
