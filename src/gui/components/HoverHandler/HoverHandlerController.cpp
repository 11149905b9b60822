#include "HoverHandlerController.h"

#include <QEvent>

namespace {

bool isPointerMoveOrHover(QEvent::Type type)
{
    return type == QEvent::MouseMove || type == QEvent::HoverEnter || type == QEvent::HoverLeave
        || type == QEvent::HoverMove;
}

// Never destroyed: a handler may go after the process's static objects, with the last QML engine.
ItemRoster &Handlers()
{
    static auto *roster = new ItemRoster;
    return *roster;
}

} // namespace

HoverHandlerController::HoverHandlerController(QQuickItem *parent)
    : QQuickItem(parent), m_membership(Handlers(), this)
{
}

const ItemRoster &HoverHandlerController::Roster()
{
    return Handlers();
}

bool HoverHandlerController::isEffectivelyEnabled() const
{
    return QQuickItem::isEnabled();
}

void HoverHandlerController::setRecordedEnabled(bool enabled)
{
    if (m_recordedEnabled == enabled)
        return;
    m_recordedEnabled = enabled;
    emit IsEnabledChanged();
}

bool HoverHandlerController::isHovered() const
{
    return m_hovered;
}

void HoverHandlerController::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    emit IsHoveredChanged();
}

Qt::CursorShape HoverHandlerController::cursorShape() const
{
    return m_cursorShape;
}

void HoverHandlerController::setCursorShape(Qt::CursorShape shape)
{
    if (m_cursorShape == shape)
        return;
    m_cursorShape = shape;
    emit CursorShapeChanged();
}

bool HoverHandlerController::event(QEvent *event)
{
    // Forwarded events carry the pointer's position anywhere in the forwarding view: only the global
    // position decides, never the event's type. The event itself is never accepted or altered here.
    if (isPointerMoveOrHover(event->type()) && QQuickItem::isEnabled() && event->isSinglePointEvent()) {
        const QPointF globalPosition = static_cast<QSinglePointEvent *>(event)->globalPosition();
        const QRectF hoverRect(mapToGlobal(QPointF(0, 0)), mapToGlobal(QPointF(width(), height())));
        setHovered(hoverRect.contains(globalPosition));
        emit mouseMoved(globalPosition);
    }
    return QQuickItem::event(event);
}
