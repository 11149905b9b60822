#include "ScrollViewController.h"

ScrollViewController::ScrollViewController(QQuickItem *parent)
    : QQuickItem(parent)
{
}

double ScrollViewController::horizontalOffset() const
{
    return m_horizontalOffset;
}

// Exact comparison on purpose: any change is reported, and NaN (never equal) is reported on every write.
void ScrollViewController::setHorizontalOffset(double offset)
{
    if (m_horizontalOffset == offset)
        return;
    m_horizontalOffset = offset;
    emit horizontalOffsetChanged();
}

double ScrollViewController::verticalOffset() const
{
    return m_verticalOffset;
}

void ScrollViewController::setVerticalOffset(double offset)
{
    if (m_verticalOffset == offset)
        return;
    m_verticalOffset = offset;
    emit verticalOffsetChanged();
}
