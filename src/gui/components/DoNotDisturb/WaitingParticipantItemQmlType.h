#pragma once

#include <Corvanta/Backend/WaitingParticipantItem.h>

#include <QtQml/qqmlregistration.h>

// A waiting person as the list's documents meet it, through the controller's list: a type QML checks
// bindings against, never creates.
struct WaitingParticipantItemQmlType {
    Q_GADGET
    QML_FOREIGN(Corvanta::Backend::WaitingParticipantItem)
    QML_ANONYMOUS
};
