#pragma once

#include <QHash>
#include <QObject>
#include <QWindow>

class QGuiApplication;

// Keeps the client's windows showing on an X server as a desktop would show them, also where no window
// manager or compositing manager runs. Every window of the screen's own visual takes the screen's
// colormap (Platform::UseScreenColormap), so that screen grabs read a window that lies over another of
// the client as what it shows; also after Qt made its native window anew, as it does when the window's
// stays-on-top flag changes. Without a window manager nothing keeps a window that asks to stay on top
// above the others, and raising the main window (a link handed over by a second start) would bury the
// thumbnails window, the share's controls and the open menus under it: whenever a window that does not
// stay on top is exposed, those that do are raised over the client's other windows again, in their order.
class TopLevelWindowUpkeep : public QObject {
    Q_OBJECT
public:
    // Once, before the first window; the upkeep lives as long as the application.
    static void Install(QGuiApplication &application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TopLevelWindowUpkeep(QObject *parent);
    void KeepScreenColormap(QWindow &window);
    void KeepOnTopWindowsAbove(const QWindow &exposed) const;

    // The native window each window of the client had when it took the screen's colormap.
    QHash<const QObject *, WId> colormapped;
};
