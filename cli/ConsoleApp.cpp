#include "ConsoleApp.h"

#include "ConsoleOutput.h"
#include "RoomHandler.h"

#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Diagnostics.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include <Corvanta/VideoRoom.h>

#include <QCoreApplication>
#include <QThread>

void QuitLater(int exitCode)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

ConsoleApp::ConsoleApp(std::chrono::milliseconds ownerPresenceUnit, std::chrono::milliseconds sourceLookupTime)
    : ownerPresenceUnit(ownerPresenceUnit), sourceLookupTime(sourceLookupTime)
{
    Corvanta::Diagnostics::SetAppType("CLI");
    connect(&fileEndWatch, &QTimer::timeout, this, &ConsoleApp::CheckFileEnd);
    Corvanta::Backend::BackendAPIService::Instance();
    Corvanta::Stream::AudioPlaybackDeviceManager::Instance();
    Corvanta::VideoRoom::Instance();
}

ConsoleApp::~ConsoleApp()
{
    roomCallbacks.Close();
    const auto outgoing = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    if (lodestarDiscovery)
        outgoing->StopLodestarSourceDiscovery(lodestarDiscovery);
    if (ndiDiscovery)
        outgoing->StopNDISourceDiscovery(ndiDiscovery);
    // The engine holds the handler only weakly; once it is gone no callback reaches this object. The
    // engine is stopped first so that no callback is under way while the members go.
    if (roomHandler)
        Corvanta::VideoRoom::Instance()->Terminate();
}

void ConsoleApp::HandleStreamFailure(const std::string &reason)
{
    if (shutdownStarted.load() != 0)
        return;
    PrintErrorLine("Stream stopped: " + reason);
    Shutdown(1);
}

void ConsoleApp::Shutdown(int exitCode)
{
    // The engine's notices come on its threads, inside the room handler's gate: stopping the engine
    // there would wait for its other threads, whose callbacks wait for the gate. The end runs on this
    // object's thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, exitCode] { Shutdown(exitCode); }, Qt::QueuedConnection);
        return;
    }
    if (shutdownStarted.exchange(1) != 0)
        return;
    PrintLine("Terminating...");
    try {
        Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->EndAllCaptures();
        Corvanta::VideoRoom::Instance()->Terminate();
        Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->Deinit();
        Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown();
        Corvanta::Stream::AudioPlaybackDeviceManager::Instance()->Deinit();
    } catch (int code) {
        LOG(Corvanta::Logger::Warning, "App", "Cleanup failed with exception: %d", code);
    }
    QuitLater(exitCode);
}

QFuture<void> ConsoleApp::DestroySidecar(const std::string &sidecarId, const std::string &streamKey)
{
    PrintLine("Destroying sidecar...");
    return Corvanta::Backend::BackendAPIService::Instance()->DestroySidecarWithStreamKey(sidecarId, streamKey);
}
