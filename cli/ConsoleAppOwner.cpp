#include "ConsoleApp.h"

#include "ConsoleOutput.h"

#include <Corvanta/DataChannelMessage.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/StreamIdentifier.h>

// The engine calls the room handler on its own thread, and a timer is started and stopped only on
// the thread it lives on: the timer's operations are carried over to the main thread, in the order
// the engine reported the events.
void ConsoleApp::ArmOwnerPresenceWatch(const JoinInfo &joinInfo)
{
    QMetaObject::invokeMethod(&ownerPresenceTimer, [this, joinInfo] {
        // Only the first arming connects the action; a repeated connection notice restarts the wait.
        if (!ownerPresenceTimer.isSingleShot()) {
            ownerPresenceTimer.setSingleShot(true);
            connect(&ownerPresenceTimer, &QTimer::timeout, &ownerPresenceTimer, [this, joinInfo] {
                PrintLine("Stream owner has not been seen for " + std::to_string(joinInfo.ownerPresenceTimeout) +
                          " seconds");
                HandleOwnerNotPresent(joinInfo, OwnerAbsence::NeverCame);
            }, Qt::DirectConnection);
        }
        if (!ownerSeen)
            ownerPresenceTimer.start(std::chrono::milliseconds(ownerPresenceUnit * joinInfo.ownerPresenceTimeout));
    });
}

void ConsoleApp::CheckOwnerPresence(const JoinInfo &joinInfo, const std::vector<std::string> &participants)
{
    bool found = false;
    for (const auto &entry : participants) {
        const Corvanta::StreamIdentifier identifier(entry, false);
        if (identifier.GetStreamType() == Corvanta::StreamType::Participant &&
            identifier.GetOwnerID() == joinInfo.userId) {
            found = true;
            ownerSeen = true;
            QMetaObject::invokeMethod(&ownerPresenceTimer, [this] { ownerPresenceTimer.stop(); });
        }
    }
    if (!found && ownerSeen)
        HandleOwnerNotPresent(joinInfo, OwnerAbsence::Left);
}

// An owner who left ends the stream in order; one who never came is a failure of the start (a key of
// the wrong user, a room the owner is not in), told on the error stream and ended with 1.
void ConsoleApp::HandleOwnerNotPresent(const JoinInfo &joinInfo, OwnerAbsence absence)
{
    if (ownerLeft.exchange(1) != 0)
        return;
    int exitCode = 0;
    if (absence == OwnerAbsence::Left) {
        PrintLine("Stream owner has left -- exiting");
    } else {
        PrintErrorLine("Stream owner never joined the room -- exiting");
        exitCode = 1;
    }
    if (joinInfo.sidecar && !joinInfo.remoteAppId.empty()) {
        DestroySidecar(joinInfo.remoteAppId, joinInfo.streamKey)
            .onFailed([] { PrintErrorLine("Failed to destroy sidecar"); })
            .then([this, exitCode] { Shutdown(exitCode); });
        return;
    }
    Shutdown(exitCode);
}

void ConsoleApp::OnDataChannelMessage(const Corvanta::DataChannelMessage &message)
{
    if (!remoteControlEnabled)
        return;
    // The room names the sender; the core applies input only from the member who holds control.
    Corvanta::RemoteInputHandler::Instance()->HandleMessage(message.text, message.senderUserId);
}
