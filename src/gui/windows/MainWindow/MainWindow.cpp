#include "MainWindow.h"

#include "Version.h"

#include <Corvanta/Logger.h>

#include <QIcon>

namespace {
constexpr auto Category = "MainWindow";
}

std::shared_ptr<MainWindow> MainWindow::Create(QWindow *parent)
{
    return std::shared_ptr<MainWindow>(new MainWindow(parent));
}

MainWindow::MainWindow(QWindow *parent) : QWindow(parent)
{
    setTitle(QStringLiteral("%1 %2").arg(Version::ProductName, Version::Number()));
    setIcon(QIcon(QStringLiteral(":/AppIcon.png")));
}

MainWindow::~MainWindow() = default;

void MainWindow::ShowWithPendingLink(std::optional<DeepLink> link)
{
    pendingLink = std::move(link);
    show();
}

void MainWindow::OpenDeepLink(DeepLink link)
{
    LOG(Corvanta::Logger::Info, Category, "Deep link received: %s", link.url.toEncoded().constData());
    pendingLink = std::move(link);
}
