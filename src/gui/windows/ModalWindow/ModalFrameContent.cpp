/*
 * Ties a modal frame's document to its window and converts between content size and window size.
 * Normally the content leads: its width and height signals make the window as large as the content
 * plus title bar and borders. FitContentTo goes the other way and subtracts the same amounts.
 * WireTo must run before WireContainer, which works on the container found there, while the
 * content item may be set before or after either.
 */
#include "ModalFrameContent.h"

#include "modules/Renderer/QmlScene.h"

#include <QWindow>

void ModalFrameContent::WireTo(QQuickItem *documentRoot)
{
    contentHost = FindNamedItem(documentRoot, QStringLiteral("backgroundContent"));
    // With a root of another type the container stays null, and the size rules then add neither
    // title bar nor borders.
    container = qobject_cast<ModalWindowContainer *>(documentRoot);
}

void ModalFrameContent::WireContainer()
{
    if (!container)
        return;
    container->SetRootWindow(&window);
    QObject::connect(container, &ModalWindowContainer::AddBordersChanged, &window, [this] {
        UpdateWindowWidth();
        UpdateWindowHeight();
    });
    UpdateWindowWidth();
    UpdateWindowHeight();
}

void ModalFrameContent::Forget()
{
    contentHost.clear();
    // Cuts every connection from the item to the window, not only those made in this class.
    if (contentItem)
        QObject::disconnect(contentItem, nullptr, &window, nullptr);
    contentItem.clear();
    if (container) {
        QObject::disconnect(container, nullptr, &window, nullptr);
        container->SetRootWindow(nullptr);
    }
    container.clear();
}

void ModalFrameContent::SetContentItem(QQuickItem *item)
{
    // Also keeps the size signals of one item from being connected twice.
    if (item == contentItem)
        return;
    // The previous item stays where it is; only its size no longer reaches the window.
    if (contentItem)
        QObject::disconnect(contentItem, nullptr, &window, nullptr);
    contentItem = item;
    if (!item)
        return;
    if (contentHost) {
        // setParent makes the host the owner of the item, while setParentItem puts it into the
        // visual tree; one does not imply the other.
        item->setParent(contentHost);
        item->setParentItem(contentHost);
        UpdateWindowWidth();
        UpdateWindowHeight();
    }
    QObject::connect(item, &QQuickItem::widthChanged, &window, [this] { UpdateWindowWidth(); });
    QObject::connect(item, &QQuickItem::heightChanged, &window, [this] { UpdateWindowHeight(); });
}

void ModalFrameContent::UpdateWindowWidth()
{
    if (!contentItem)
        return;
    const qreal borders = container && container->IsAddBorders() ? BorderSize : 0;
    // The sum is cut to whole pixels: content 400.6 wide with borders gives 418.6, so the window
    // becomes 418.
    const int width = int(contentItem->width() + borders);
    window.setWidth(width);
    // Told at once, whether or not the platform window has changed yet.
    emit window.widthChanged(width);
}

void ModalFrameContent::UpdateWindowHeight()
{
    if (!contentItem)
        return;
    qreal extra = 0;
    if (container) {
        extra += container->IsTitleBarEnabled() ? TitleBarHeight : 0;
        extra += container->IsAddBorders() ? BorderSize : 0;
    }
    // Content 300 high with title bar and borders gives 300 + 36 + 18 = 354.
    const int height = int(contentItem->height() + extra);
    window.setHeight(height);
    emit window.heightChanged(height);
}

void ModalFrameContent::FitContentTo(const QSize &windowSize)
{
    if (!contentItem)
        return;
    const qreal borders = container && container->IsAddBorders() ? BorderSize : 0;
    const qreal titleBar = container && container->IsTitleBarEnabled() ? TitleBarHeight : 0;
    // A window of 418 by 354 with title bar and borders leaves 400 by 300. The content's size
    // signals then compute 418 by 354 again, so the two rules agree and settle.
    contentItem->setSize(QSizeF(windowSize.width() - borders, windowSize.height() - titleBar - borders));
}

bool ModalFrameContent::WasDragged() const
{
    // A document without this property yields an invalid variant, which reads as false.
    return container && container->property("wasDragged").toBool();
}
