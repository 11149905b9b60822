#pragma once

#include "DeviceInfo.h"

#include <QList>
#include <QString>

// One kind of the participant's own devices (cameras, microphones or speakers) as the device settings
// offer it: the list the views show and the choice among it. The choice keeps the device's name as
// well, so that it finds its device again when the system's devices change and the list is read anew.
class MainDeviceChoice {
public:
    struct Kind {
        int (*idForName)(const QString &name);
        QString (*nameForId)(int id);
        // The pseudo ids of MainDeviceIds this kind offers; each stands for itself in every list.
        QList<int> pseudoIds;
    };

    explicit MainDeviceChoice(Kind kind);
    ~MainDeviceChoice();
    MainDeviceChoice(const MainDeviceChoice &) = delete;
    MainDeviceChoice &operator=(const MainDeviceChoice &) = delete;

    const QList<DeviceInfo *> &GetEntries() const { return entries; }
    // The views may still hold the old entries until they have read the new list: those are deleted later.
    void Replace(QList<DeviceInfo *> next);
    int GetId() const { return id; }
    const QString &GetName() const { return name; }
    // Takes the id unless it is the one chosen already (`force` takes it all the same); true when taken.
    bool Choose(int chosen, bool force);
    // The name of the chosen id as this kind gives it; true when that is a new name.
    bool UpdateName();
    // The chosen device's id in the list as read now: a pseudo id stays, a device is found by its name.
    int FindInList() const;

private:
    const Kind kind;
    QList<DeviceInfo *> entries;
    bool chosen = false;
    int id = -1;
    QString name;
};
