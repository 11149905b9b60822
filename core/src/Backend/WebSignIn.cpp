/*
 * Runs one web sign-in at a time, from the request for its page to the account. Begin records a
 * random state with a promise, asks the back end for the page in a task and has the delegate open
 * it on the GUI thread; Complete trades the returned code for the account. The pending entry is
 * the shared state: whoever removes it under the mutex, be it Take, a newer Begin or Cancel, must
 * finish its promise.
 */
#include "Backend/WebSignIn.h"

#include "Backend/AccountBackend.h"
#include "Backend/Secrets.h"
#include "Backend/SignInSession.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/Auth0Service.h"
#include "Corvanta/Backend/AuthWebDelegate.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"

#include <QCoreApplication>
#include <QPromise>
#include <QUrl>

#include <memory>
#include <mutex>

namespace Corvanta::Backend::WebSignIn {
namespace {

using Promise = std::shared_ptr<QPromise<AccountInfoEntity>>;

constexpr auto WebSignInCategory = "Auth";
// 16 bytes make a state of 32 hex digits.
constexpr int StateBytes = 16;

struct Pending {
    std::string state;
    Promise promise;
};

// Guards `pending` and is held only to look at it or swap it. Promises are finished outside it,
// because a continuation may run within finish() and call back into this namespace, and this mutex
// cannot be locked twice.
std::mutex mutex;
std::optional<Pending> pending;

// The promise of the sign-in in progress when it has this state; it is no longer in progress then,
// so exactly one caller finishes each promise.
Promise Take(const std::string &state)
{
    std::lock_guard lock(mutex);
    // An empty state is refused even before the comparison, so a callback without one can never
    // match.
    if (!pending || state.empty() || pending->state != state)
        return nullptr;
    Promise promise = std::move(pending->promise);
    pending.reset();
    return promise;
}

// The answer may be outdated as soon as the lock is gone; it serves to skip needless work, while
// Take decides who finishes the promise.
bool IsCurrent(const std::string &state)
{
    std::lock_guard lock(mutex);
    return pending && pending->state == state;
}

// Does nothing when the sign-in was completed, replaced or cancelled meanwhile, so a late failure
// cannot disturb its successor.
void Fail(const std::string &state, const QException &failure)
{
    if (const Promise promise = Take(state)) {
        promise->setException(failure);
        promise->finish();
    }
}

// The caller must already have removed the promise from `pending`. Finishing after the cancel
// releases those who wait on the future.
void CancelPromise(const Promise &promise, const std::string &state)
{
    GetAccountBackend().AbandonWebSignIn(state);
    promise->future().cancel();
    promise->finish();
}

bool HandleVisitedUrl(const QUrl &url)
{
    const std::string code = Auth0Service::ParseAuthorizationCode(url);
    return !code.empty() && Auth0Service::Instance()->AuthorizationCodeReceived(code, Auth0Service::ParseAuthorizationState(url));
}

// The delegate opens a browser or a web view, which only the GUI thread may do.
void ShowPage(const std::string &state, const QUrl &page)
{
    auto *application = QCoreApplication::instance();
    if (!application) {
        Fail(state, Exception("The sign-in page cannot be shown.", "no_web_delegate"));
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [state, page] {
            // The call was queued, so another sign-in may have taken over, or this one been
            // cancelled, before the GUI thread got here.
            if (!IsCurrent(state))
                return;
            const auto delegate = Auth0Service::Instance()->GetWebDelegate();
            if (!delegate) {
                LOG(Logger::Warning, WebSignInCategory, "No web sign-in delegate is registered: the sign-in page cannot be shown");
                Fail(state, Exception("The sign-in page cannot be shown.", "no_web_delegate"));
                return;
            }
            delegate->OpenAuthorizationUrl(page, HandleVisitedUrl);
        },
        Qt::QueuedConnection);
}

} // namespace

QFuture<AccountInfoEntity> Begin(const std::optional<std::string> &email, bool signUp)
{
    auto promise = std::make_shared<QPromise<AccountInfoEntity>>();
    promise->start();
    QFuture<AccountInfoEntity> future = promise->future();
    const std::string state = RandomHex(StateBytes);
    std::optional<Pending> replaced;
    {
        std::lock_guard lock(mutex);
        // Recorded before the task starts, since ShowPage and Fail find the sign-in by this state.
        replaced = std::exchange(pending, Pending{state, promise});
    }
    if (replaced) {
        LOG(Logger::Info, WebSignInCategory, "A new web sign-in replaces the one in progress");
        CancelPromise(replaced->promise, replaced->state);
    }
    LOG(Logger::Info, WebSignInCategory, signUp ? "Web sign-up started" : "Web sign-in started");
    Async::Run([state, email, signUp] {
        // The task's own result is dropped, so each exception has to reach the promise through
        // Fail, or the caller's future would never finish.
        try {
            ShowPage(state, QUrl(QString::fromStdString(GetAccountBackend().BeginWebSignIn(state, email, signUp))));
        } catch (const QException &failure) {
            Fail(state, failure);
        } catch (...) {
            Fail(state, Exception("The sign-in page cannot be shown.", "sign_in_unavailable"));
        }
    });
    return future;
}

bool Complete(const std::string &code, const std::string &state)
{
    // Taken before the task starts: a second callback with the same state gets false, and Cancel
    // and IsPending no longer see this sign-in while its code is redeemed.
    const Promise promise = Take(state);
    if (!promise)
        return false;
    Async::Run([promise, code, state] {
        try {
            // A failure to store the sign-in, thrown by AdoptSignIn, reaches the caller's future
            // in the same way as a refused code.
            promise->addResult(AdoptSignIn(GetAccountBackend().RedeemAuthorizationCode(code, state)));
        } catch (const QException &failure) {
            promise->setException(failure);
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return true;
}

bool IsPending()
{
    std::lock_guard lock(mutex);
    return pending.has_value();
}

void Cancel()
{
    std::optional<Pending> cancelled;
    {
        std::lock_guard lock(mutex);
        cancelled = std::exchange(pending, std::nullopt);
    }
    if (cancelled)
        CancelPromise(cancelled->promise, cancelled->state);
}

} // namespace Corvanta::Backend::WebSignIn
