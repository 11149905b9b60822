#pragma once

#include <Corvanta/CaptureSurface.h>
#include <Corvanta/RemoteInputHandler.h>

#include <QPoint>
#include <QRect>

#include <memory>
#include <mutex>
#include <optional>

namespace Platform {

// The X keysym that a key of Qt's numbering types at the keyboard's first level (a letter as its
// small letter); 0 for a key X has no symbol for.
uint32_t KeySymbolForQtKey(int key);
// The desktop point (root coordinates) that a point of the shared picture lands on: scaled onto the
// area and held inside it and inside `desktop`; none when the two do not meet.
std::optional<QPoint> PointInArea(double x, double y, const Corvanta::CaptureArea &area, const QRect &desktop);

// Remote input carried out through the X server's XTEST extension, on a connection of its own to the
// server DISPLAY names (opened with the first event). Pointer events land on the shared screen or
// window; a press or a wheel turn beyond the shared picture is dropped, a drag past it stays on its
// edge. For a shared window a press first raises it and typing first gives it the focus, so that
// input never reaches a window the share does not show, and nothing is carried out while it is hidden.
// Keys are typed by the keyboard's own keycodes for their keysyms; a key the keyboard cannot type is
// dropped. Without XTEST it says so once and does nothing. Any thread, one call at a time.
class XTestInputInjector : public Corvanta::RemoteInputInjector {
public:
    XTestInputInjector();
    ~XTestInputInjector() override;

    void Inject(const Corvanta::RemoteInputEvent &event, const Corvanta::CaptureArea &area) override;
    void ReleaseHeld() override;

private:
    struct Session;
    std::mutex mutex;
    std::unique_ptr<Session> session;
    bool reportedMissing = false;
};

} // namespace Platform
