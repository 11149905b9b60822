/*
 * Fills an entry from its arguments, moving the name into place.
 */
#include "DetectableOptionItem.h"

DetectableOptionItem::DetectableOptionItem(QString name, int value, bool isDetected)
    : name(std::move(name)), value(value), isDetected(isDetected)
{
}
