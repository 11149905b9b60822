/*
 * Fills an entry from its arguments, moving the name into place.
 */
#include "OptionItem.h"

OptionItem::OptionItem(QString name, int value, bool isEnabled)
    : name(std::move(name)), value(value), isEnabled(isEnabled)
{
}
