#include "StreamSettingsOptions.h"

#include "OptionItem.h"

namespace StreamSettingsOptions {

QList<OptionItem *> MakeOptionItems(Entries entries)
{
    QList<OptionItem *> items;
    items.reserve(qsizetype(entries.size()));
    for (auto &[name, value] : entries)
        items.append(new OptionItem(std::move(name), value, true));
    return items;
}

} // namespace StreamSettingsOptions
