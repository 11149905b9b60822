#include "RoomDrawings.h"

#include "RoomAccess.h"
#include "RoomIdentity.h"
#include "RoomServiceSet.h"

#include "room/Drawings/DrawingsManager.h"
#include "room/Drawings/DrawingsToolState.h"

RoomDrawings::RoomDrawings(const RoomServiceSet &services, const RoomIdentity &identity)
    : services(services), identity(identity)
{
}

bool RoomDrawings::IsEnabled() const
{
    return identity.GetAccess()->IsRoomDrawingsEnabled() && IsManagerEnabled();
}

bool RoomDrawings::IsManagerEnabled() const
{
    const auto drawings = services.GetDrawingsManager();
    return drawings && drawings->IsEnabled();
}

DrawingsToolState RoomDrawings::GetToolState() const
{
    const auto drawings = services.GetDrawingsManager();
    return drawings ? drawings->GetToolState() : DrawingsToolState();
}

void RoomDrawings::SetToolState(const DrawingsToolState &state, bool save)
{
    if (const auto drawings = services.GetDrawingsManager())
        drawings->SetToolState(state, save);
}

void RoomDrawings::ClearAll()
{
    if (const auto drawings = services.GetDrawingsManager())
        drawings->ClearAllDrawings();
}

void RoomDrawings::BroadcastLocalState()
{
    if (const auto drawings = services.GetDrawingsManager())
        drawings->ScheduleUpdate();
}

void RoomDrawings::SendShape(const std::shared_ptr<DrawingsShape> &shape, const Corvanta::StreamIdentifier &stream)
{
    if (const auto drawings = services.GetDrawingsManager())
        drawings->SendShape(shape, stream);
}

void RoomDrawings::Undo(const std::string &streamKey)
{
    if (const auto drawings = services.GetDrawingsManager())
        drawings->Undo(streamKey);
}

void RoomDrawings::Redo(const std::string &streamKey)
{
    if (const auto drawings = services.GetDrawingsManager())
        drawings->Redo(streamKey);
}

void RoomDrawings::ClearStream(const std::string &streamKey)
{
    if (const auto drawings = services.GetDrawingsManager())
        drawings->ClearStreamDrawings(streamKey);
}
