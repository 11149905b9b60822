#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class VulkanWindow;

// Root of the main window's notice dialogs: removed from the room, session ended, and the alerts.
class ModalDialogController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    ModalDialogController() = default;

    // Loads the dialogs into the window's scene; null when the window, its scene or the document is missing.
    static ModalDialogController *CreateView(const std::weak_ptr<VulkanWindow> &window);

    void OpenKickedFromRoomModal(const std::string &roomName);
    void OpenAlertsModal();
    void OpenRoomSessionEndedModal();

private:
    QPointer<QQuickItem> kickedFromRoomModal;
    QPointer<QQuickItem> alertsModal;
    QPointer<QQuickItem> roomSessionEndedModal;
};
