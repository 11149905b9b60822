#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <string>

// One cell of the stream information panel: a text, whether the value is known and whether the
// display reproduces the source there. Never changes; the panel replaces the whole cell.
class StreamInfoPanelValue : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString value READ GetValue CONSTANT)
    Q_PROPERTY(bool isAvailable READ IsAvailable CONSTANT)
    Q_PROPERTY(bool isOptimal READ IsOptimal CONSTANT)

public:
    StreamInfoPanelValue() = default;
    StreamInfoPanelValue(const std::string &value, bool isAvailable, bool isOptimal)
        : value(QString::fromStdString(value)), available(isAvailable), optimal(isOptimal)
    {
    }

    QString GetValue() const { return value; }
    bool IsAvailable() const { return available; }
    bool IsOptimal() const { return optimal; }

private:
    QString value;
    bool available = false;
    bool optimal = false;
};
