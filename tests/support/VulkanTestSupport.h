#pragma once

// What the Vulkan tests share: the validation layer as a failure source, a skip when the machine has
// no Vulkan device, screenshots of what a window presented, and a stand-in video layer.

#include <Corvanta/Logger.h>
#include <Corvanta/Render/Device.h>
#include <Corvanta/Render/DeviceFunction.h>
#include <Corvanta/Render/VulkanContext.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <mutex>
#include <string>
#include <vector>

namespace VulkanTestSupport {

// Before the first context is made: every Vulkan call of the process is then validated.
inline void EnableValidation()
{
    qputenv("CORVANTA_VULKAN_VALIDATION", "1");
}

inline bool HasVulkanDevice()
{
    return Corvanta::Render::VulkanContext::GetContext(0)->GetDevice() != nullptr;
}

// Collects the errors the validation layer reports while it lives.
class ValidationErrors {
public:
    ValidationErrors()
    {
        id = Corvanta::Logger::AddObserver([this](int level, const std::string &, const std::string &text) {
            if (level == Corvanta::Logger::Error && text.find("Vulkan validation") != std::string::npos) {
                std::lock_guard lock(mutex);
                errors.push_back(text);
            }
        });
    }
    ~ValidationErrors() { Corvanta::Logger::RemoveObserver(id); }

    // The first error since the last call, or empty when there was none.
    std::string TakeFirst()
    {
        std::lock_guard lock(mutex);
        const std::string first = errors.empty() ? std::string() : errors.front();
        errors.clear();
        return first;
    }

private:
    std::mutex mutex;
    std::vector<std::string> errors;
    int id = 0;
};

// What the X server shows of the window (lavapipe presents through it on Xvfb).
inline QImage Grab(QWindow &window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool Near(QColor actual, QColor expected, int tolerance = 3)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// Waits until every given pixel shows its colour; on time-out returns false with what was seen.
inline bool WaitForPixels(QWindow &window, const std::vector<std::pair<QPoint, QColor>> &expected,
                          QString *seen = nullptr, int timeoutMs = 10000)
{
    QImage shot;
    const bool matched = QTest::qWaitFor(
        [&] {
            shot = Grab(window);
            for (const auto &[point, color] : expected) {
                if (!shot.rect().contains(point) || !Near(shot.pixelColor(point), color))
                    return false;
            }
            return true;
        },
        timeoutMs);
    if (!matched && seen) {
        for (const auto &[point, color] : expected) {
            *seen += QStringLiteral("(%1,%2)=%3 ").arg(point.x()).arg(point.y())
                         .arg(shot.rect().contains(point) ? shot.pixelColor(point).name() : QStringLiteral("outside"));
        }
    }
    return matched;
}

// Fills the whole render area, or `area` of it, with one colour, as a video layer at z-order 0 would.
template <typename Window>
void ConnectVideoLayer(Window &window, QColor color, QRect area = {})
{
    QObject::connect(&window, &Window::OnRenderPassRecording, &window,
                     [&window, color, area](uint32_t, VkCommandBuffer *commandBuffer, int zOrder) {
                         if (zOrder != 0)
                             return;
                         const auto device = window.GetDevice();
                         const QRect filled = area.isEmpty() ? QRect(QPoint(0, 0), window.GetSwapChainSize()) : area;
                         VkClearAttachment clear{VK_IMAGE_ASPECT_COLOR_BIT, 0, {}};
                         clear.clearValue.color = {{float(color.redF()), float(color.greenF()), float(color.blueF()), 1.0f}};
                         const VkClearRect rect{{{filled.x(), filled.y()}, {uint32_t(filled.width()), uint32_t(filled.height())}},
                                                0, 1};
                         CV_DEVICE_FUNCTION(device->logicalDevice, vkCmdClearAttachments)(*commandBuffer, 1, &clear, 1,
                                                                                          &rect);
                         window.GetFrameAreas().AddLayerArea(rect.rect);
                     }, Qt::DirectConnection);
}

} // namespace VulkanTestSupport

#define CV_SKIP_WITHOUT_VULKAN()                                                                                  \
    do {                                                                                                          \
        if (!VulkanTestSupport::HasVulkanDevice())                                                                \
            QSKIP("No Vulkan device here; these tests need one (Mesa lavapipe under Xvfb will do)");              \
    } while (false)
