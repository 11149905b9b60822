#include "LiveRoom.h"

#include <Corvanta/VideoRoom.h>

void LiveRoom::StopAllStreamsOfType(Corvanta::StreamType type)
{
    Corvanta::VideoRoom::Instance()->StopAllStreamsOfType(type);
}

void LiveRoom::ToggleParticipantList()
{
    if (viewHost)
        viewHost->ToggleParticipantList();
}

void LiveRoom::SetParticipantListOpened(bool opened)
{
    if (viewHost)
        viewHost->SetParticipantListOpened(opened);
}

void LiveRoom::SetMouseOverStreams(bool value)
{
    if (mouseOverStreams == value)
        return;
    mouseOverStreams = value;
    emit MouseOverStreamsChanged();
}
