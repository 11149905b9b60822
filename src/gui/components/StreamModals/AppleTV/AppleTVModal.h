#pragma once

#include <cstdint>
#include <functional>

class QObject;
class QQuickItem;

// Which of the two Apple TV dialogs is meant; each dialog names its own kind when it asks to be closed,
// so that a dialog replaced by the other kind cannot close its successor.
enum class AppleTVModal : std::int32_t {
    Attach = 0,
    Request = 1,
};

// Calls `handler` with the kind each time the dialog (an AppleTVModalItem) asks to be closed, while
// `context` lives.
void ConnectCloseAppleTVModal(QQuickItem *dialog, QObject *context, std::function<void(AppleTVModal)> handler);
