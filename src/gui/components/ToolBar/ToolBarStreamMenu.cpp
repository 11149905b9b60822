/*
 * Carries out the stream menu's actions on the live room. Each action gives WithRoom a callback
 * that receives the room by reference and then opens one of its dialogs, stops its streams by
 * type, or turns to its sidecar playback manager. Nothing about running streams is remembered
 * here.
 */
#include "ToolBarController.h"

#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "room/LiveRoom.h"

#include <Corvanta/StreamIdentifier.h>

// The tool bar's stream menu: the dialog of each kind of outgoing stream, the stop of all streams of a
// kind, and the library streams that the room's sidecars play.

using Corvanta::StreamType;

namespace {

// Everybody in the room may control a library stream that the tool bar starts.
constexpr auto DAMPlaybackPrivileges = Corvanta::PlaybackControlPrivileges::AllParticipants;

} // namespace

void ToolBarController::showTidelineStreamSettingsModal()
{
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowTidelineStreamSettingsModal(); });
}

void ToolBarController::stopTidelineStream()
{
    WithRoom([](LiveRoom &locked) { locked.StopAllStreamsOfType(StreamType::Tideline); });
}

void ToolBarController::showWHIPIngestModal()
{
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowWHIPIngestModal(); });
}

void ToolBarController::showScreenShareModal()
{
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowScreenShareModal(); });
}

void ToolBarController::stopScreenShare()
{
    WithRoom([](LiveRoom &locked) { locked.StopAllStreamsOfType(StreamType::Screenshare); });
}

void ToolBarController::showDeviceStreamModal()
{
    // Device and Elgato streams share this dialog: the argument is 0 here and 1 for Elgato.
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowDeviceStreamModal(0); });
}

void ToolBarController::stopDeviceStream()
{
    // Leaves Elgato streams alone: they have a stream type of their own, although both kinds start
    // from the same dialog.
    WithRoom([](LiveRoom &locked) { locked.StopAllStreamsOfType(StreamType::Device); });
}

void ToolBarController::showFileStreamModal()
{
    // The file and URL entries share one dialog as well, told apart by the stream type in the
    // first argument.
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowFileStreamModal(StreamType::File, false, {}, {}); });
}

void ToolBarController::stopFileStream()
{
    WithRoom([](LiveRoom &locked) { locked.StopAllStreamsOfType(StreamType::File); });
}

void ToolBarController::showURLStreamModal()
{
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowFileStreamModal(StreamType::URL, false, {}, {}); });
}

void ToolBarController::stopURLStream()
{
    WithRoom([](LiveRoom &locked) { locked.StopAllStreamsOfType(StreamType::URL); });
}

void ToolBarController::showDeckLinkStreamModal()
{
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowDeckLinkStreamModal(); });
}

void ToolBarController::stopDeckLinkStream()
{
    WithRoom([](LiveRoom &locked) { locked.StopAllStreamsOfType(StreamType::DeckLink); });
}

void ToolBarController::showNDIStreamModal()
{
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowNDIStreamModal(); });
}

void ToolBarController::stopNDIStream()
{
    WithRoom([](LiveRoom &locked) { locked.StopAllStreamsOfType(StreamType::NDI); });
}

void ToolBarController::showElgatoStreamModal()
{
    WithRoom([](LiveRoom &locked) { locked.GetDialogs().ShowDeviceStreamModal(1); });
}

void ToolBarController::stopElgatoStream()
{
    WithRoom([](LiveRoom &locked) { locked.StopAllStreamsOfType(StreamType::Elgato); });
}

void ToolBarController::showLodestarStreamModal(int specialization)
{
    WithRoom([specialization](LiveRoom &locked) { locked.GetDialogs().ShowLodestarStreamModal(specialization); });
}

void ToolBarController::startDAMStream(const QString &streamID)
{
    // The id is converted and stored in the callback itself, so the callback does not depend on
    // the caller's string.
    WithRoom([id = streamID.toStdString()](LiveRoom &locked) {
        // The room may have no playback manager, in which case the request ends here without a
        // stream.
        if (const auto manager = locked.GetServices().GetDAMSidecarPlaybackManager())
            manager->StartDAMSidecarStream(id, DAMPlaybackPrivileges);
    });
}

void ToolBarController::stopDAMStream()
{
    // Library streams are stopped through the manager that started them, not by stream type as the
    // other kinds are. No id is taken, so this ends all of the manager's sidecar streams, not just
    // the last one started.
    WithRoom([](LiveRoom &locked) {
        if (const auto manager = locked.GetServices().GetDAMSidecarPlaybackManager())
            manager->StopAllDAMSidecarStreams();
    });
}
