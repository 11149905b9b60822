/*
 * Stores the option's values; moving the strings saves a copy.
 */
#include "ListItem.h"

ListItem::ListItem(QString name, int value, QString stringValue)
    : name(std::move(name)), value(value), stringValue(std::move(stringValue))
{
}
