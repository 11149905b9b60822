#pragma once

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <mutex>
#include <string>

class VulkanWindow;

// Root of the remote-control dialogs: asks whether a participant may control the cursor of a stream
// that this user shares, and tells this user what became of their own request.
class RemoteControlDialogController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    RemoteControlDialogController() = default;
    ~RemoteControlDialogController() override;

    static RemoteControlDialogController *CreateView(const std::weak_ptr<VulkanWindow> &window);

    // True when the user accepts, false when they deny; cancelled when a newer request supersedes this
    // one or the dialogs go away.
    QFuture<bool> RequestPermission(const std::string &userName);
    void OpenPermissionGrantModal();
    void OpenPermissionRevokeModal();

    Q_INVOKABLE void acceptPermissionRequest();
    Q_INVOKABLE void denyPermissionRequest();

private:
    void Answer(bool granted);
    std::unique_ptr<QPromise<bool>> TakePendingAnswer();

    // The room may ask from the core's thread while the dialog answers on the GUI thread.
    std::mutex answerMutex;
    std::unique_ptr<QPromise<bool>> pendingAnswer;
    QPointer<QQuickItem> permissionRequestModal;
    QPointer<QQuickItem> permissionGrantModal;
    QPointer<QQuickItem> permissionRevokeModal;
};
