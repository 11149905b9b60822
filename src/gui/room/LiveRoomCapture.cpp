/*
 * Passes capture stops to the engine and participant list requests to the view host, and remembers
 * whether the mouse is over the streams.
 */
#include "LiveRoom.h"

#include <Corvanta/VideoRoom.h>

void LiveRoom::StopAllStreamsOfType(Corvanta::StreamType type)
{
    GetVideoRoom()->StopAllStreamsOfType(type);
}

void LiveRoom::ToggleParticipantList()
{
    viewHost->ToggleParticipantList();
}

void LiveRoom::SetParticipantListOpened(bool opened)
{
    viewHost->SetParticipantListOpened(opened);
}

void LiveRoom::SetMouseOverStreams(bool value)
{
    // Repeated values raise no signal.
    if (mouseOverStreams == value)
        return;
    mouseOverStreams = value;
    emit MouseOverStreamsChanged();
}
