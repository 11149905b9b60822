#pragma once

#include "room/AppleTVModalKind.h"

#include <functional>

class QObject;
class QQuickItem;

// Calls `handler` with the kind each time the dialog (an AppleTVModalItem) asks to be closed, while
// `context` lives.
void ConnectCloseAppleTVModal(QQuickItem *dialog, QObject *context, std::function<void(AppleTVModal)> handler);
