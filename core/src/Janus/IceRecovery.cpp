#include "Janus/IceRecovery.h"

#include "Corvanta/Logger.h"

namespace Corvanta::Janus {
namespace {

constexpr auto IceRecoveryCategory = "Janus";

} // namespace

IceRecovery::IceRecovery(std::string name, std::function<void()> restart, std::function<void()> giveUp)
    : name(std::move(name)), restart(std::move(restart)), giveUp(std::move(giveUp))
{
    grace.setSingleShot(true);
    grace.setInterval(DisconnectedGraceMs);
    QObject::connect(&grace, &QTimer::timeout, [this] { Recover("stayed disconnected"); });
    attempt.setSingleShot(true);
    attempt.setInterval(AttemptTimeoutMs);
    QObject::connect(&attempt, &QTimer::timeout, [this] { Recover("did not connect again"); });
    deadline.setSingleShot(true);
    deadline.setInterval(RecoveryDeadlineMs);
    QObject::connect(&deadline, &QTimer::timeout, [this] { GiveUp(); });
}

void IceRecovery::Report(IceState state)
{
    switch (state) {
    case IceState::Connected:
        grace.stop();
        if (recovering) {
            recovering = false;
            attempt.stop();
            deadline.stop();
            LOG(Logger::Info, IceRecoveryCategory, "The media connection of %s is back", name.c_str());
        }
        break;
    case IceState::Disconnected:
        // While recovering, the deadline rules.
        if (!recovering && !grace.isActive())
            grace.start();
        break;
    case IceState::Failed:
        grace.stop();
        Recover("failed");
        break;
    }
}

void IceRecovery::Stop()
{
    recovering = false;
    grace.stop();
    attempt.stop();
    deadline.stop();
}

void IceRecovery::Recover(const char *why)
{
    if (!recovering) {
        recovering = true;
        deadline.start();
    }
    LOG(Logger::Warning, IceRecoveryCategory, "The media connection of %s %s: establishing it again", name.c_str(),
        why);
    attempt.start();
    restart();
}

void IceRecovery::GiveUp()
{
    recovering = false;
    grace.stop();
    attempt.stop();
    // Giving up ends what owns this object: not from within its own timer's signal.
    QMetaObject::invokeMethod(&deadline, [this] { giveUp(); }, Qt::QueuedConnection);
}

void IceRecovery::Expire(bool deadlineToo)
{
    if (deadlineToo && deadline.isActive()) {
        deadline.stop();
        GiveUp();
    } else if (grace.isActive()) {
        grace.stop();
        Recover("stayed disconnected");
    } else if (attempt.isActive()) {
        attempt.stop();
        Recover("did not connect again");
    }
}

} // namespace Corvanta::Janus
