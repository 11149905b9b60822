#include "MainWindow.h"

#include "SettingsKeys.h"

#include <Corvanta/Configuration.h>

#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr QSize MaximumDefaultSize{1920, 1112};
}

void MainWindow::ApplyMinimumSize()
{
    setMinimumSize(MinimumSize);
}

QSize MainWindow::DefaultSize() const
{
    const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize available = target ? target->availableSize() : QSize(1280, 800);
    return QSize(std::min(int(available.width() * 0.9), MaximumDefaultSize.width()),
                 std::min(int(available.height() * 0.9), MaximumDefaultSize.height()));
}

bool MainWindow::RestoreWindowState()
{
    const std::string saved = Corvanta::Configuration::GetPropertyString(Corvanta::Settings::MainWindowState, {});
    const QStringList parts = QString::fromStdString(saved).split(',');
    if (parts.size() != 5)
        return false;
    bool ok[5] = {};
    const int x = parts[0].toInt(&ok[0]), y = parts[1].toInt(&ok[1]);
    const int width = parts[2].toInt(&ok[2]), height = parts[3].toInt(&ok[3]);
    const int state = parts[4].toInt(&ok[4]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) || width < MinimumSize.width() || height < MinimumSize.height())
        return false;
    setGeometry(x, y, width, height);
    setWindowStates(Qt::WindowStates(state) & (Qt::WindowMaximized | Qt::WindowFullScreen));
    return true;
}

void MainWindow::SaveWindowState()
{
    const QRect frame = geometry();
    const int state = int(windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    Corvanta::Configuration::SetPropertyString(
        Corvanta::Settings::MainWindowState,
        QStringLiteral("%1,%2,%3,%4,%5").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()).arg(state).toStdString());
}

void MainWindow::ApplyDefaultGeometry()
{
    setWindowStates(Qt::WindowNoState);
    resize(DefaultSize());
    CenterOnScreen();
}

void MainWindow::ResizeWindow(int width, int height)
{
    const QSize fallback = DefaultSize();
    resize(width < 1 ? fallback.width() : width, height < 1 ? fallback.height() : height);
}

void MainWindow::CenterOnScreen()
{
    const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    QRect frame = geometry();
    frame.moveCenter(target->availableGeometry().center());
    setPosition(frame.topLeft());
}
