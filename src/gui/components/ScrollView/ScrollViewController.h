#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Publishes the content offsets of a scroll area as two notifying properties; the views that hold it
// write the offsets from their scroll bars, nothing reads them back here.
class ScrollViewController : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double horizontalOffset READ horizontalOffset WRITE setHorizontalOffset NOTIFY horizontalOffsetChanged)
    Q_PROPERTY(double verticalOffset READ verticalOffset WRITE setVerticalOffset NOTIFY verticalOffsetChanged)

public:
    explicit ScrollViewController(QQuickItem *parent = nullptr);

    double horizontalOffset() const;
    void setHorizontalOffset(double offset);

    double verticalOffset() const;
    void setVerticalOffset(double offset);

signals:
    void horizontalOffsetChanged();
    void verticalOffsetChanged();

private:
    double m_horizontalOffset = 0.0;
    double m_verticalOffset = 0.0;
};
