#include "modules/Renderer/VulkanWindow/FrameAnimationDriver.h"

#include <QtCore/private/qabstractanimation_p.h>
#include <QtQuick/private/qsgrenderloop_p.h>

#include <QTimerEvent>

namespace {

// Frames of two windows that start within this of each other show the same step.
constexpr qint64 SharedStepNs = 2'000'000;

} // namespace

std::shared_ptr<FrameAnimationDriver> FrameAnimationDriver::Acquire()
{
    static std::weak_ptr<FrameAnimationDriver> current;
    std::shared_ptr<FrameAnimationDriver> driver = current.lock();
    if (!driver) {
        driver.reset(new FrameAnimationDriver);
        current = driver;
    }
    return driver;
}

// At the first frame, when the graphics interface is chosen: the render loop is made for it.
void FrameAnimationDriver::TakeOver()
{
    tookOver = true;
    QUnifiedTimer *timer = QUnifiedTimer::instance();
    // Made now if no Qt Quick view made it before, so that no view made later installs its own.
    QSGRenderLoop *loop = QSGRenderLoop::instance();
    QAnimationDriver *loopDriver = loop ? loop->animationDriver() : nullptr;
    if (loopDriver && timer->canUninstallAnimationDriver(loopDriver))
        loopDriver->uninstall();
    install();
}

void FrameAnimationDriver::start()
{
    QAnimationDriver::start();
    idleTimer.start(IdleIntervalMs, Qt::PreciseTimer, this);
}

void FrameAnimationDriver::stop()
{
    idleTimer.stop();
    QAnimationDriver::stop();
}

void FrameAnimationDriver::FrameStarting()
{
    if (!tookOver)
        TakeOver();
    if (!isRunning() || (sinceStep.isValid() && sinceStep.nsecsElapsed() < SharedStepNs))
        return;
    Step();
}

void FrameAnimationDriver::FrameEnded()
{
    if (isRunning())
        idleTimer.start(IdleIntervalMs, Qt::PreciseTimer, this);
}

void FrameAnimationDriver::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != idleTimer.timerId())
        return QAnimationDriver::timerEvent(event);
    Step();
}

void FrameAnimationDriver::Step()
{
    sinceStep.start();
    advance();
}
