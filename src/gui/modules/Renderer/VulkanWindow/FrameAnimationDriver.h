#pragma once

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>

#include <memory>

// Steps the GUI thread's animations once per frame a Vulkan window starts, so that a scene's bindings
// run once for each frame shown and not on a timer of their own beside the frames (where frames take
// longer than that timer's interval, it steps some frames twice). While no window draws a frame
// (every window still, or only Qt Quick's own views animating), a timer steps them at the display's
// rate, so animations that show nowhere still end and Qt Quick's views still animate. Qt has one
// driver per thread: at the first frame this one takes the place of the one Qt Quick's render loop
// installs, and Qt Quick's views step with it from then on.
class FrameAnimationDriver : public QAnimationDriver {
    Q_OBJECT
public:
    // Without frames, a step this often.
    static constexpr int IdleIntervalMs = 16;

    // The GUI thread's driver, shared by its windows; it lives as long as one of them holds it.
    static std::shared_ptr<FrameAnimationDriver> Acquire();

    // A window's frame starts: the animations step, unless another window's frame stepped them a
    // moment ago. A window whose last frame showed nothing new (its scene's changes did not show)
    // leaves the next step to the idle timer, so that animations nobody sees do not spin its frames.
    void FrameStarting();
    // A window's frame ended: the idle timer counts its interval from here.
    void FrameEnded();

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent *event) override;

private:
    FrameAnimationDriver() = default;
    void TakeOver();
    void Step();

    bool tookOver = false;
    QBasicTimer idleTimer;
    QElapsedTimer sinceStep;
};
