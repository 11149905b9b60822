/*
 * Keeps track of the window's normal geometry, saves and restores it, and computes a default size
 * and centred place from the screen. The event handler records the geometry while the window is in
 * its normal state, and SetFullScreen raises fullScreen so that its own changes are not recorded.
 * SaveWindowState writes the record and the window state as five numbers, which RestoreWindowState
 * reads back.
 */
#include "MainWindow.h"

#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>

#include <QScreen>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr auto MainWindowGeometryCategory = "MainWindow";
// Each side is capped on its own: 2560x1440 available gives 2304x1296, cut to 1920x1112.
constexpr QSize MaximumDefaultSize{1920, 1112};
constexpr QSize DefaultSizeWithoutScreen{800, 600};

int NinetyPercent(int length)
{
    // The product is an integer but the division is not, so lround gets the fraction to round:
    // 1366 gives 1229.4, hence 1229.
    return int(std::lround(length * 90 / 100.0));
}

} // namespace

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // The comparison skips events that bring no new geometry; without it a second one would
        // copy the current value over previousNormalGeometry, which the state change below may
        // need.
        if (windowState() == Qt::WindowNoState && !fullScreen && geometry() != normalGeometry) {
            previousNormalGeometry = normalGeometry;
            normalGeometry = geometry();
        }
        break;
    case QEvent::WindowStateChange:
        if (windowState() != Qt::WindowNoState) {
            // A platform that reports the maximised size as a resize before the state change recorded
            // it as normal geometry: take that update back, unless it was the only one known.
            const auto *change = dynamic_cast<QWindowStateChangeEvent *>(event);
            // With 800x600 recorded and a 1920x1040 resize arriving ahead of the maximising, this
            // puts 800x600 back. From any other old state no such resize was recorded, so the
            // record stays.
            if (change && change->oldState() == Qt::WindowNoState && !previousNormalGeometry.isNull())
                normalGeometry = previousNormalGeometry;
        } else if (!fullScreen) {
            previousNormalGeometry = normalGeometry;
            normalGeometry = geometry();
        }
        break;
    default:
        break;
    }
    return VulkanWindow::event(event);
}

void MainWindow::SetFullScreen(bool enabled)
{
    if (enabled == fullScreen)
        return;
    // Set first, so that the state and geometry changes below leave the normal geometry alone.
    fullScreen = enabled;
    if (enabled) {
        // The state is read before it is reset and the geometry after, so that leaving can set the
        // normal geometry first and the old state on top.
        stateBeforeFullScreen = windowState();
        setWindowState(Qt::WindowNoState);
        geometryBeforeFullScreen = geometry();
        setFlags(flags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        GetWindowBorder().Add();
        // Covers the whole screen as a frameless window. Qt's own full-screen state is not used,
        // so only fullScreen tells this from a normal window.
        if (const QScreen *target = screen())
            setGeometry(target->geometry());
    } else {
        setWindowState(Qt::WindowNoState);
        setFlags(flags() & ~(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
        GetWindowBorder().Remove();
        if (!geometryBeforeFullScreen.isNull()) {
            setGeometry(geometryBeforeFullScreen);
            geometryBeforeFullScreen = QRect();
        }
        // Last, so that the geometry above is applied to a normal window and not to a maximised
        // one.
        setWindowState(stateBeforeFullScreen);
    }
    emit FullScreenChanged();
}

QMetaObject::Connection MainWindow::OnFullScreenChanged(QObject *receiver, std::function<void()> changed)
{
    // The connection ends with receiver; the returned handle lets the caller end it sooner.
    return connect(this, &MainWindow::FullScreenChanged, receiver, std::move(changed));
}

void MainWindow::SaveWindowState()
{
    // In any other state the last recorded geometry is saved: a maximised window whose normal
    // place is 1280x720 at 100,80 is written as "100 80 1280 720 2".
    if (windowState() == Qt::WindowNoState && !fullScreen)
        normalGeometry = geometry();
    if (normalGeometry.isNull()) {
        LOG(Corvanta::Logger::Warning, MainWindowGeometryCategory, "No geometry available to save");
        return;
    }
    const std::string value = QStringLiteral("%1 %2 %3 %4 %5")
                                  .arg(normalGeometry.x())
                                  .arg(normalGeometry.y())
                                  .arg(normalGeometry.width())
                                  .arg(normalGeometry.height())
                                  .arg(int(windowState()))
                                  .toStdString();
    LOG(Corvanta::Logger::Debug, MainWindowGeometryCategory, "Saving window state: %s", value.c_str());
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::MainWindowState, value, {});
}

bool MainWindow::RestoreWindowState()
{
    const std::string saved = Corvanta::Configuration::GetPropertyString(Corvanta::Settings::MainWindowState, {}, {});
    if (!saved.empty())
        LOG(Corvanta::Logger::Debug, MainWindowGeometryCategory, "Restoring window state: %s", saved.c_str());
    // Empty parts are kept so that a doubled space yields a part toInt refuses, instead of passing
    // unnoticed.
    const QStringList parts = QString::fromStdString(saved).split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() < 5)
        return false;
    // All five are parsed before any is applied, so a false return leaves the window as it was.
    int values[5] = {};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok, 10);
        if (!ok)
            return false;
    }
    setGeometry(values[0], values[1], values[2], values[3]);
    setWindowState(Qt::WindowState(values[4]));
    return true;
}

QSize MainWindow::DefaultSize() const
{
    const QScreen *target = screen();
    return target ? DefaultSizeFor(target->availableSize()) : DefaultSizeWithoutScreen;
}

QSize MainWindow::DefaultSizeFor(const QSize &available)
{
    return {std::min(NinetyPercent(available.width()), MaximumDefaultSize.width()),
            std::min(NinetyPercent(available.height()), MaximumDefaultSize.height())};
}

void MainWindow::ResizeWindow(int width, int height)
{
    // Each side falls back separately: a width of 0 with a height of 700 gives the default width
    // and keeps 700.
    const QSize fallback = DefaultSize();
    resize(width < 1 ? fallback.width() : width, height < 1 ? fallback.height() : height);
}

void MainWindow::CenterOnScreen()
{
    const QScreen *target = screen();
    if (!target)
        return;
    // For 1920x1040 available at 0,0 the centre is 959,519, so a 1728x936 window goes to 95,51.
    const QPoint centre = target->availableGeometry().center();
    setPosition(centre.x() - width() / 2, centre.y() - height() / 2);
}

void MainWindow::ApplyDefaultGeometry()
{
    // The order matters: the size is set on a normal window, and centring then works from that
    // size.
    setWindowState(Qt::WindowNoState);
    ResizeWindow(0, 0);
    CenterOnScreen();
}

void MainWindow::ApplyMinimumSize()
{
    setMinimumSize(MinimumSize);
}
