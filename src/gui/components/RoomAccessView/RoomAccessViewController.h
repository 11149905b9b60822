#pragma once

#include "RoomAccessViewState.h"
#include "room/RoomAccessTarget.h"
#include "utils/LoadableState.h"

#include <Corvanta/Backend/RoomAccessEntity.h>

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

class ViewContext;

namespace Corvanta {
class RoomAccessException;
}

// Root of the room-access view, between a room link and the lobby. It asks whether the user may enter
// the room and, when not yet, shows in its container the step the user must take first: a sign-in, a
// second factor or an error page. The signals of those views try again or cancel. Whatever the core
// answers on its own threads reaches the view on the GUI thread.
class RoomAccessViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RoomAccessViewState viewState READ GetViewState WRITE SetViewState NOTIFY ViewStateChanged)
    Q_PROPERTY(LoadableStateBase *accessState READ GetAccessState CONSTANT)
public:
    RoomAccessViewController();
    ~RoomAccessViewController() override;

    // Builds the view in the window's scene; null when the window, its engine, the document or its
    // "containerItem" is missing.
    static RoomAccessViewController *CreateView(const std::weak_ptr<ViewContext> &window);

    // Starts the access; the outcome is AccessAvailable, a child view, or OnCancelled through a child.
    void AccessRoom(const RoomAccessTarget &target);
    // The target of the latest access.
    const RoomAccessTarget &GetTarget() const { return target; }

    RoomAccessViewState GetViewState() const { return viewState; }
    void SetViewState(RoomAccessViewState state);
    LoadableStateBase *GetAccessState() const;
    // The child view shown now (sign-in, second factor, error page); null when none.
    QQuickItem *GetChildView() const { return childView; }

signals:
    void ViewStateChanged();
    void AccessAvailable(const Corvanta::Backend::RoomAccessEntity &accessState);
    void OnCancelled();

protected:
    void componentComplete() override;

private:
    friend class tst_RoomAccessView;

    void AccessRoomWithHash(const std::string &roomHash);
    void AccessRoomWithSpecialInvite(const std::string &inviteId, const std::string &roomId);
    void HandleAccessError(const Corvanta::RoomAccessException &failure);
    void HandleDroppedInviteFailure(const char *what);
    void ShowGuestLogin(const RoomAccessTarget &target);
    void ShowLogin(const RoomAccessTarget &target);
    void ShowTwoFactorAuth(const std::string &roomHash);
    void ShowTwoFactorAuthSetup();
    void ShowError(const QString &title, const QString &message);
    void ShowUnexpectedError();
    void ClearChildView();
    void OnAccessErrorMessageChanged(const QString &message);

    std::weak_ptr<ViewContext> mainWindow;
    RoomAccessViewState viewState = RoomAccessViewState::Initial;
    LoadableState<std::optional<Corvanta::Backend::RoomAccessEntity>> *accessState;
    QPointer<QQuickItem> childView;
    QPointer<QQuickItem> containerItem;
    RoomAccessTarget target;
};
