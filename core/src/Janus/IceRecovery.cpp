/*
 * Turns reported ICE states into restarts of a media connection, and into giving up when these do
 * not help. A disconnection first gets a grace period, while a failure starts recovery at once.
 * During recovery each attempt that runs out starts another, until a connected state or the
 * overall deadline ends it.
 */
#include "Janus/IceRecovery.h"

#include <QCoreApplication>

#include "Corvanta/Logger.h"

namespace Corvanta::Janus {
namespace {

constexpr auto IceRecoveryCategory = "Janus";

} // namespace

// The timers' callbacks capture this object's address, so it must stay where it is while they can
// fire.
IceRecovery::IceRecovery(std::string name, EngineTimerFactory &timers, std::function<void()> restart,
                         std::function<void()> giveUp)
    : name(std::move(name)), restart(std::move(restart)), giveUp(std::move(giveUp)),
      grace(timers.Make(GraceTimerName, DisconnectedGraceMs, [this] { Recover("stayed disconnected"); })),
      attempt(timers.Make(AttemptTimerName, AttemptTimeoutMs, [this] { Recover("did not connect again"); })),
      deadline(timers.Make(DeadlineTimerName, RecoveryDeadlineMs, [this] { GiveUp(); }))
{
}

void IceRecovery::Report(IceState state)
{
    switch (state) {
    case IceState::Connected:
        grace->Stop();
        if (recovering) {
            // Cleared before the callback runs, so code called from there already sees the
            // recovery as over.
            recovering = false;
            attempt->Stop();
            deadline->Stop();
            LOG(Logger::Info, IceRecoveryCategory, "The media connection of %s is back", name.c_str());
            if (recovered)
                recovered();
        }
        break;
    case IceState::Disconnected:
        // While recovering, the deadline rules.
        if (!recovering && !grace->IsActive())
            grace->Start();
        break;
    case IceState::Failed:
        grace->Stop();
        Recover("failed");
        break;
    }
}

void IceRecovery::Stop()
{
    recovering = false;
    grace->Stop();
    attempt->Stop();
    deadline->Stop();
    // A give-up already posted is called off with the rest.
    QCoreApplication::removePostedEvents(&giveUpContext);
}

void IceRecovery::Recover(const std::string &why)
{
    if (!recovering) {
        recovering = true;
        // Started only on entering recovery: further attempts do not push the deadline back.
        deadline->Start();
    }
    LOG(Logger::Warning, IceRecoveryCategory, "The media connection of %s %s: establishing it again", name.c_str(),
        why.c_str());
    // Running before the restart, so that a state reported from within `restart` can already stop
    // it.
    attempt->Start();
    restart();
}

void IceRecovery::GiveUp()
{
    recovering = false;
    grace->Stop();
    attempt->Stop();
    // Giving up ends what owns this object: not from within its own timer's signal.
    QMetaObject::invokeMethod(&giveUpContext, [this] { giveUp(); }, Qt::QueuedConnection);
}

} // namespace Corvanta::Janus
