#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Carries the enumerations that views share with native controllers; views name them through the type
// (Types.RoomMode.StreamOnly) and never create it. Declared natively because QML enumerations cannot
// hold the negative value of NoiseSuppressionLevel.Off in this Qt version.
class Types : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    // The numbering of the room's native mode, exposed by controllers as their `roomMode`.
    enum class RoomMode { Conference = 0, StreamOnly = 1, ViewOnly = 2, Recording = 3 };
    Q_ENUM(RoomMode)

    // The numbering of the device settings' `noiseSuppressionLevel`: 0 is the low level, not off.
    enum class NoiseSuppressionLevel { Off = -1, Low = 0, Medium = 1, High = 2, Maximum = 3 };
    Q_ENUM(NoiseSuppressionLevel)

    using QQuickItem::QQuickItem;
};
