/*
 * Holds one list of devices and the choice in it, remembered by both id and name.
 */
#include "MainDeviceChoice.h"

#include <utility>

MainDeviceChoice::MainDeviceChoice(Kind deviceKind) : kind(std::move(deviceKind)) {}

MainDeviceChoice::~MainDeviceChoice()
{
    qDeleteAll(entries);
}

void MainDeviceChoice::Replace(QList<DeviceInfo *> next)
{
    for (DeviceInfo *entry : std::as_const(entries))
        entry->deleteLater();
    entries = std::move(next);
}

bool MainDeviceChoice::Choose(int chosenId, bool force)
{
    // Until something is chosen, even -1, the initial id, is taken and returns true; afterwards a
    // repeated id needs `force`.
    if (chosen && id == chosenId && !force)
        return false;
    id = chosenId;
    chosen = true;
    return true;
}

bool MainDeviceChoice::UpdateName()
{
    QString named = kind.nameForId(id);
    if (named == name)
        return false;
    name = std::move(named);
    return true;
}

int MainDeviceChoice::FindInList() const
{
    return kind.pseudoIds.contains(id) ? id : kind.idForName(name);
}
