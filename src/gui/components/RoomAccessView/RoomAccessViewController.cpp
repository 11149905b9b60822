/*
 * Turns a room link into an entity to enter with, or into the step that still stands in the way.
 * AccessRoom takes an invite through validation and acceptance to a room hash, and sends a plain
 * hash straight to the access request. Failures arrive as numbered codes, which HandleAccessError
 * turns into a child view or an error page. The sign-in and code views lead back into AccessRoom
 * or AccessRoomWithHash once the user is done, so one link may go round several times. Each new
 * step first detaches the one before it.
 */
#include "RoomAccessViewController.h"

#include "RoomAccessErrorViewController.h"
#include "RoomAccessException.h"
#include "RoomAccessRequests.h"
#include "components/LoginView/GuestLoginViewController.h"
#include "components/LoginView/LoginViewController.h"
#include "components/TwoFactorAuth/TwoFactorAuthController.h"
#include "components/TwoFactorAuth/TwoFactorAuthSetupController.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/ViewContext.h"
#include "services/Toast.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/AuthenticationProvider.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Logger.h>

#include <QCoreApplication>

#include <array>

namespace {

constexpr auto RoomAccessViewControllerCategory = "RoomAccess";

// The error page of each failure that ends on one, with the line logged before it.
struct ErrorPage {
    // Compared with the exception's code by PageFor. Codes 1, 2, 4 and 5 have no entry, because
    // HandleAccessError answers them with views of their own.
    int code;
    const char *logLine;
    const char *title;
    const char *message;
};

// The fallback for a code without an entry. Its own 0 is not compared with anything.
constexpr ErrorPage UnexpectedErrorPage{
    0, "RoomAccessError::Unknown", "Let's try this again.",
    "An unexpected error occurred. If this issue continues, please contact support."};

// The array size must equal the number of entries. A spare slot would be filled with code 0 and
// null texts, and PageFor(0) would then return it instead of the fallback.
constexpr std::array<ErrorPage, 6> ErrorPages{{
    {3, "RoomAccessError::PrivateRoomError", "Private room",
     "Oops, you don't have access to this private room.\nPlease contact the room owner and ask for an invite."},
    {6, "RoomAccessError::InviteInvalid", "Invalid invite",
     "The invite to this room is no longer valid. Please contact a room administrator and ask for a new invite."},
    {7, "RoomAccessError::InviteNotAccepted", "Private room",
     "It looks like this link is expired. It looks like you\u2019re not invited to this private room. Please "
     "contact the owner for access."},
    {8, "RoomAccessError::SuspendedRoom", "Suspended room",
     "This room is temporarily unavailable. Please contact your room admin for more information."},
    {9, "RoomAccessError::DeletedRoom", "Deleted room", "Sorry, the room you are trying to access has been deleted."},
    {10, "RoomAccessError::RoomNotFound", "Room not found", "The room you are trying to access does not exist."},
}};

// The reference points into the constants above, so it stays valid for the whole run. Code 9 stops
// at the "Deleted room" entry, while 0 or 42 matches nothing and gets the unexpected-error page.
const ErrorPage &PageFor(int code)
{
    for (const ErrorPage &page : ErrorPages)
        if (page.code == code)
            return page;
    return UnexpectedErrorPage;
}

// Runs `work` on the GUI thread after the current call returns, unless the view is gone by then.
void RunForView(const QPointer<RoomAccessViewController> &view, std::function<void()> work)
{
    // The view is tested inside the queued work, on the thread that also runs it, so it cannot go
    // away between the test and the use. A test made before queuing would prove nothing by the
    // time the work runs.
    RunOnThreadOf(
        QCoreApplication::instance(),
        [view, work = std::move(work)] {
            if (view)
                work();
        },
        HandOffTiming::Later);
}

void LogAccessError(const char *line)
{
    // The line goes through "%s", so a percent sign in it is printed and not read as a format.
    LOG(Corvanta::Logger::Error, RoomAccessViewControllerCategory, "%s", line);
}

} // namespace

RoomAccessViewController::RoomAccessViewController()
    : accessState(new LoadableState<std::optional<Corvanta::Backend::RoomAccessEntity>>(this))
{
}

RoomAccessViewController::~RoomAccessViewController() = default;

RoomAccessViewController *RoomAccessViewController::CreateView(const std::weak_ptr<ViewContext> &window)
{
    // Filled in by the callback, which captures it by reference and so has to run before
    // CreateSceneObject returns.
    RoomAccessViewController *controller = nullptr;
    CreateSceneObject(SceneWindowOf(window),
                      QUrl(QStringLiteral("qrc:/corvanta/gui/components/RoomAccessView/RoomAccessView.qml")),
                      [&](QObject *object) {
                          controller = qobject_cast<RoomAccessViewController *>(object);
                          QQuickItem *container =
                              controller ? FindNamedItem(controller, QStringLiteral("containerItem")) : nullptr;
                          // A root object of another type and a missing container are refused
                          // alike. The pointer is cleared too, so that the caller gets null and
                          // not the refused object.
                          if (!container) {
                              controller = nullptr;
                              return false;
                          }
                          controller->containerItem = container;
                          // Held weakly: the view does not keep its window alive, and each method
                          // that needs the window locks it first.
                          controller->mainWindow = window;
                          return true;
                      });
    return controller;
}

void RoomAccessViewController::AccessRoom(const RoomAccessTarget &accessTarget)
{
    // Stored before anything starts, since the invite's strings are then read from the member and
    // not from the caller's argument.
    target = accessTarget;
    if (const auto *invite = std::get_if<std::pair<std::string, std::string>>(&target))
        AccessRoomWithSpecialInvite(invite->first, invite->second);
    else
        AccessRoomWithHash(std::get<std::string>(target));
}

void RoomAccessViewController::SetViewState(RoomAccessViewState state)
{
    // Writing the current value emits nothing, so a binding that writes back what it has just read
    // does not set off another round.
    if (viewState == state)
        return;
    viewState = state;
    emit ViewStateChanged();
}

LoadableStateBase *RoomAccessViewController::GetAccessState() const
{
    return accessState;
}

void RoomAccessViewController::componentComplete()
{
    QQuickItem::componentComplete();
    connect(accessState, &LoadableStateBase::ErrorMessageChanged, this,
            &RoomAccessViewController::OnAccessErrorMessageChanged);
}

// The requests finish on the core's threads; everything that reaches the view or the scene is handed
// to the GUI thread, after the call that started it has returned (the main window connects its
// signals only then), and is dropped when the view is gone by then. The guard is made here on the GUI
// thread, so that the core's threads never touch a view that may already be destroyed.
void RoomAccessViewController::AccessRoomWithHash(const std::string &roomHash)
{
    using Entity = Corvanta::Backend::RoomAccessEntity;
    const QPointer<RoomAccessViewController> self(this);
    // On a retry this takes away the sign-in, code or error view while the new request runs.
    ClearChildView();
    accessState->Load(Corvanta::RoomAccessWithHash(roomHash)
                          .then(QtFuture::Launch::Sync,
                                [self](const Entity &entity) {
                                    // The entity is copied into the queued work, because the
                                    // reference is only good during this continuation.
                                    RunForView(self, [self, entity] { emit self->AccessAvailable(entity); });
                                    return std::optional<Entity>(entity);
                                })
                          .onFailed([self](const Corvanta::RoomAccessException &failure) {
                              // A known code counts as handled: the access state receives an empty
                              // value and no failure, so it has no error to report next to the
                              // page or view shown here.
                              RunForView(self, [self, failure] { self->HandleAccessError(failure); });
                              return std::optional<Entity>();
                          })
                          .onFailed([self](const std::bad_optional_access &failure) -> std::optional<Entity> {
                              // The access state takes this for "no answer" and shows nothing: the page is the
                              // way out.
                              RunForView(self, [self] { self->ShowUnexpectedError(); });
                              // Thrown again so that the access state still sees a failed request
                              // and not an empty success.
                              throw failure;
                          }));
}

void RoomAccessViewController::AccessRoomWithSpecialInvite(const std::string &inviteId, const std::string &roomId)
{
    const QPointer<RoomAccessViewController> self(this);
    const auto handleFailures = [self](QFuture<void> future) {
        // The first handler that matches ends the chain, so the one with a code comes before the
        // general ones, and the last takes whatever is not a std::exception. Nobody keeps the
        // resulting future, so a failure missed here would leave the user without an answer.
        future
            .onFailed([self](const Corvanta::RoomAccessException &failure) {
                RunForView(self, [self, failure] { self->HandleAccessError(failure); });
            })
            .onFailed([self](const std::exception &failure) {
                // The text is copied, because the exception may be gone when the queued work runs.
                RunForView(self, [self, what = std::string(failure.what())] {
                    self->HandleDroppedInviteFailure(what.c_str());
                });
            })
            .onFailed([self] { RunForView(self, [self] { self->HandleDroppedInviteFailure("unknown"); }); });
    };
    handleFailures(
        Corvanta::ValidateSpecialInvite(inviteId, roomId).then(QtFuture::Launch::Sync, [self, inviteId, roomId, handleFailures] {
            // An invite is accepted only for a signed-in user. Otherwise the invite pair goes to
            // the guest login, and its retry validates the invite again: ("inv", "room") is
            // validated, the user signs in, AccessRoom gets the same pair, and this time it is
            // accepted and yields the hash.
            if (Corvanta::Backend::BackendAPIService::Instance()->GetAuthProvider()->IsLoggedIn()) {
                // This inner chain is not returned to the outer one, whose handlers would
                // therefore not see its failures. It needs its own set.
                handleFailures(Corvanta::AcceptSpecialInvite(inviteId, roomId)
                                   .then(QtFuture::Launch::Sync, [self](const std::string &roomHash) {
                                       // From here the invite is spent and the hash alone carries
                                       // the access on.
                                       RunForView(self, [self, roomHash] { self->AccessRoomWithHash(roomHash); });
                                   }));
                return;
            }
            const RoomAccessTarget target = std::make_pair(inviteId, roomId);
            RunForView(self, [self, target] { self->ShowGuestLogin(target); });
        }));
}

void RoomAccessViewController::HandleDroppedInviteFailure(const char *what)
{
    // The cause is kept in the log only, since code 0 has no page of its own and shows the user
    // the general text.
    LOG(Corvanta::Logger::Error, RoomAccessViewControllerCategory, "Special invite failed: %s", what);
    HandleAccessError(Corvanta::RoomAccessException(0));
}

void RoomAccessViewController::HandleAccessError(const Corvanta::RoomAccessException &failure)
{
    const auto &roomHash = failure.GetRoomHash();
    // Codes 1, 2, 4 and 5 ask for something the user can do; the others end on an error page whose
    // only way on is to cancel.
    switch (failure.GetCode()) {
    case 1:
        LogAccessError("RoomAccessError::MfaCodeInput");
        // The retry after the code needs the room's hash. A failure that carries none cannot be
        // continued, so it ends on the unexpected-error page, as it does for codes 4 and 5.
        if (roomHash)
            ShowTwoFactorAuth(*roomHash);
        else
            ShowUnexpectedError();
        return;
    case 2:
        LogAccessError("RoomAccessError::MfaSetup");
        ShowTwoFactorAuthSetup();
        return;
    case 4:
        // The hash becomes the new target, so a room reached through an accepted invite is retried
        // by hash and the invite is not used a second time.
        if (roomHash)
            ShowGuestLogin(*roomHash);
        else
            ShowUnexpectedError();
        return;
    case 5:
        if (roomHash)
            ShowLogin(*roomHash);
        else
            ShowUnexpectedError();
        return;
    // For example, 8 logs the suspended-room line and shows that page, while an unlisted code logs
    // and shows the unexpected error.
    default: {
        const ErrorPage &page = PageFor(failure.GetCode());
        LogAccessError(page.logLine);
        ShowError(QString::fromUtf8(page.title), QString::fromUtf8(page.message));
    }
    }
}

void RoomAccessViewController::ShowUnexpectedError()
{
    // Unlike the default branch of HandleAccessError, this writes no log line.
    ShowError(QString::fromUtf8(UnexpectedErrorPage.title), QString::fromUtf8(UnexpectedErrorPage.message));
}

void RoomAccessViewController::ShowGuestLogin(const RoomAccessTarget &target)
{
    ClearChildView();
    const auto window = mainWindow.lock();
    // With the window gone there is no scene to build in. The old view has been detached by then,
    // and no signal is emitted.
    if (!window)
        return;
    auto *view = GuestLoginViewController::CreateView(mainWindow, containerItem);
    if (view) {
        // The target is captured by value, because the member may have changed by the time the
        // user has signed in.
        connect(view, &GuestLoginViewController::AccountAvailable, this, [this, target] { AccessRoom(target); });
        // Moving on to the full login keeps the same target, so an invite is still an invite after
        // either kind of sign-in.
        connect(view, &GuestLoginViewController::OnSignInRequested, this, [this, target] { ShowLogin(target); });
        connect(view, &GuestLoginViewController::OnCancelled, this, &RoomAccessViewController::OnCancelled);
    }
    childView = view;
}

void RoomAccessViewController::ShowLogin(const RoomAccessTarget &target)
{
    ClearChildView();
    const auto window = mainWindow.lock();
    if (!window)
        return;
    // Unlike the guest login, this view offers no change to another form: it either retries the
    // target or cancels.
    auto *view = LoginViewController::CreateView(mainWindow, containerItem, LoginViewAccessType::PrivateRoom);
    if (view) {
        connect(view, &LoginViewController::AccountAvailable, this, [this, target] { AccessRoom(target); });
        connect(view, &LoginViewController::OnCancelled, this, &RoomAccessViewController::OnCancelled);
    }
    childView = view;
}

void RoomAccessViewController::ShowTwoFactorAuth(const std::string &roomHash)
{
    ClearChildView();
    const auto window = mainWindow.lock();
    if (!window)
        return;
    auto *view = TwoFactorAuthController::CreateView(window, containerItem, roomHash);
    if (view) {
        // Repeats only the hash request. GetTarget still returns what AccessRoom was last given.
        connect(view, &TwoFactorAuthController::CodeVerified, this, [this, roomHash] { AccessRoomWithHash(roomHash); });
        connect(view, &TwoFactorAuthController::OnCancelled, this, &RoomAccessViewController::OnCancelled);
    }
    childView = view;
}

void RoomAccessViewController::ShowTwoFactorAuthSetup()
{
    ClearChildView();
    const auto window = mainWindow.lock();
    if (!window)
        return;
    auto *view = TwoFactorAuthSetupController::CreateView(window, containerItem);
    if (view) {
        // Finishing the set-up does not retry the room: the second factor still has to be
        // activated by email. The toast goes to the main window, so it does not depend on this
        // view, which is cancelled right after.
        connect(view, &TwoFactorAuthSetupController::SetupComplete, this, [this] {
            if (const auto shown = mainWindow.lock())
                shown->ShowToast(ToastRequest{Toast::Type::Success, {},
                                              "Please check your email for instructions on how to activate 2FA",
                                              false},
                                 false);
            emit OnCancelled();
        });
        connect(view, &TwoFactorAuthSetupController::OnCancelled, this, &RoomAccessViewController::OnCancelled);
    }
    childView = view;
}

void RoomAccessViewController::ShowError(const QString &title, const QString &message)
{
    ClearChildView();
    if (!mainWindow.lock())
        return;
    auto *view = RoomAccessErrorViewController::CreateView(mainWindow, containerItem, title, message);
    // An error page has no retry; cancelling is the only signal taken from it.
    if (view)
        connect(view, &RoomAccessErrorViewController::OnCancelled, this, &RoomAccessViewController::OnCancelled);
    childView = view;
}

void RoomAccessViewController::ClearChildView()
{
    // Only removes the view from the container and deletes nothing here. The guarded pointer is
    // null if the view has already been destroyed.
    if (childView)
        childView->setParentItem(nullptr);
}

void RoomAccessViewController::OnAccessErrorMessageChanged(const QString &message)
{
    // The signal also fires when the message becomes empty, and then there is nothing to show.
    if (message.isEmpty())
        return;
    // Kept in a variable so that the bytes passed to the log outlive the call that made them.
    const QByteArray text = message.toUtf8();
    LOG(Corvanta::Logger::Error, RoomAccessViewControllerCategory, "%s", text.constData());
    if (const auto window = mainWindow.lock())
        window->ShowToast(ToastRequest{Toast::Type::Error, {}, text.toStdString(), false}, false);
    // The toast goes away by itself; the page stays as the way back.
    ShowUnexpectedError();
}
