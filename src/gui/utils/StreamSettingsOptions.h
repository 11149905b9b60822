#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <vector>

class OptionItem;

// Builders of the option lists that combo boxes show.
namespace StreamSettingsOptions {

using Entries = std::vector<QPair<QString, int>>;

// One new, enabled item per (name, value) pair, in order; the caller owns them.
QList<OptionItem *> MakeOptionItems(Entries entries);

} // namespace StreamSettingsOptions
