#pragma once

#include "utils/WindowUtils.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Hover flag and pointer-movement signal computed from the pointer's global position, so that the
// answer is the same whether the scene delivered an event or a parent view forwarded it (the live room
// forwards every move to each item named "hoverHandlerController", found on the handlers' roster).
// Carries the cursor shape that its QML wrapper CVHoverHandler shows.
class HoverHandlerController : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // Hides QQuickItem::enabled: reads give the effective state, writes only record and notify.
    Q_PROPERTY(bool enabled READ isEffectivelyEnabled WRITE setRecordedEnabled NOTIFY IsEnabledChanged)
    Q_PROPERTY(bool hovered READ isHovered WRITE setHovered NOTIFY IsHoveredChanged)
    Q_PROPERTY(Qt::CursorShape cursorShape READ cursorShape WRITE setCursorShape NOTIFY CursorShapeChanged)

public:
    explicit HoverHandlerController(QQuickItem *parent = nullptr);

    // Every handler of the process, for the views that forward pointer moves to theirs.
    static const ItemRoster &Roster();

    bool isEffectivelyEnabled() const;
    void setRecordedEnabled(bool enabled);

    bool isHovered() const;
    void setHovered(bool hovered);

    Qt::CursorShape cursorShape() const;
    void setCursorShape(Qt::CursorShape shape);

signals:
    void IsEnabledChanged();
    void IsHoveredChanged();
    void CursorShapeChanged();
    void mouseMoved(QPointF mouse);

protected:
    bool event(QEvent *event) override;

private:
    bool m_recordedEnabled = true;
    bool m_hovered = false;
    Qt::CursorShape m_cursorShape = Qt::ArrowCursor;
    ItemRoster::Membership m_membership;
};
