#include "ModalWindowController.h"

#include <QQmlEngine>

ModalWindowController::ModalWindowController() : QQuickView(static_cast<QWindow *>(nullptr))
{
    // Only the document's rounded background is painted.
    setColor(Qt::transparent);
    // The document's root fills the window, whatever sets the window's size.
    setResizeMode(QQuickView::SizeRootObjectToView);
    engine()->addImportPath(QStringLiteral("qrc:/corvanta"));
    setSource(QUrl(QStringLiteral("qrc:/corvanta/gui/windows/ModalWindow/ModalWindow.qml")));

    frame.WireTo(qobject_cast<QQuickItem *>(rootObject()));
    frame.WireContainer();
    widthOnVisibility = connect(this, &QWindow::visibilityChanged, this, [this] { UpdateWindowWidth(); });
    heightOnVisibility = connect(this, &QWindow::visibilityChanged, this, [this] { UpdateWindowHeight(); });
}

ModalWindowController::~ModalWindowController()
{
    disconnect(widthOnVisibility);
    disconnect(heightOnVisibility);
}

void ModalWindowController::SetContentItem(QQuickItem *item)
{
    frame.SetContentItem(item);
}

bool ModalWindowController::WasDragged() const
{
    return frame.WasDragged();
}

void ModalWindowController::UpdateWindowWidth()
{
    frame.UpdateWindowWidth();
}

void ModalWindowController::UpdateWindowHeight()
{
    frame.UpdateWindowHeight();
}
