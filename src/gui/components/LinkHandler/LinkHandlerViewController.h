#pragma once

#include <Corvanta/Configuration.h>

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class StreamRoom;
class ViewContext;
class QUrl;

// Asks before a room link is followed: whether to leave the current room, and whether the link's
// domain becomes the client's default server or is used for this visit only.
class LinkHandlerViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    LinkHandlerViewController() = default;
    ~LinkHandlerViewController() override;

    static LinkHandlerViewController *Create(const std::weak_ptr<ViewContext> &mainWindow);

    // Finished when the link may be followed (at once when there is nothing to ask), cancelled when
    // the user turns it down or a newer link replaces it.
    QFuture<void> ConfirmRoomLink(const QUrl &linkUrl, const std::string &roomId);

    // Whether a link with this room id (or hash) names `room`: the same room on the server in force.
    // The same id on another server is another room.
    static bool NamesRoom(const QUrl &linkUrl, const std::string &roomId, const StreamRoom &room);

    Q_INVOKABLE void roomJoinOpenConfirmationModal();
    Q_INVOKABLE void roomJoinConfirm();
    Q_INVOKABLE void roomJoinCancel();
    Q_INVOKABLE void envChangeOpenConfirmationModal();
    Q_INVOKABLE void envChangeConfirm();
    Q_INVOKABLE void envChangeCancel();
    Q_INVOKABLE void envSaveOpenConfirmationModal();
    Q_INVOKABLE void envSaveTemporary(bool isTemporary);

private:
    bool IsCurrentRoom(const QUrl &linkUrl, const std::string &roomId) const;
    void FinishPending();
    void CancelPending();

    std::weak_ptr<ViewContext> mainWindow;
    std::unique_ptr<QPromise<void>> pendingConfirmation;
    bool needsRoomJoinConfirmation = false;
    bool needsEnvironmentChange = false;
    QPointer<QQuickItem> roomJoinConfirmationModal;
    QPointer<QQuickItem> envChangeConfirmationModal;
    QPointer<QQuickItem> envSaveConfirmationModal;
    Corvanta::Configuration::ConnectionInfo candidateConnectionInfo{{}, {}, {}, 2};
};
