#pragma once

#include "room/AppleTVModalKind.h"

#include <QMetaType>

#include <functional>

class QObject;
class QQuickItem;

Q_DECLARE_METATYPE(AppleTVModal)

// Calls `handler` with the kind each time the Apple TV dialog (attach or request) asks to be closed,
// while `context` lives.
void ConnectCloseAppleTVModal(QQuickItem *dialog, QObject *context, std::function<void(AppleTVModal)> handler);
