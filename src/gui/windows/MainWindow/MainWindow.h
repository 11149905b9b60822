#pragma once

#include "DeepLink.h"

#include <QWindow>

#include <memory>
#include <optional>

// The client's main window: holds the current view and the pending deep link.
class MainWindow : public QWindow, public std::enable_shared_from_this<MainWindow> {
    Q_OBJECT
public:
    static std::shared_ptr<MainWindow> Create(QWindow *parent = nullptr);
    ~MainWindow() override;

    // Shows the window; the link, when there is one, is acted on once the first view is shown.
    void ShowWithPendingLink(std::optional<DeepLink> link);
    // Keeps the link as the pending one and acts on it at once when a view is shown.
    void OpenDeepLink(DeepLink link);
    const std::optional<DeepLink> &GetPendingLink() const { return pendingLink; }

    // Geometry (MainWindowGeometry.cpp).
    static constexpr QSize MinimumSize{800, 600};
    void ApplyMinimumSize();
    bool RestoreWindowState();
    void SaveWindowState();
    void ApplyDefaultGeometry();
    void ResizeWindow(int width, int height);
    void CenterOnScreen();
    QSize DefaultSize() const;

private:
    explicit MainWindow(QWindow *parent);

    std::optional<DeepLink> pendingLink;
};
