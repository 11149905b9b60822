/*
 * Builds the JSON for an event that carries a room and a stream kind; room_id is written even when
 * empty, so Track does not replace it.
 */
#include "Corvanta/Mixpanel/StreamDialogOpenedEvent.h"

#include "Corvanta/StreamTypeText.h"

#include <QString>

namespace Corvanta::Mixpanel {

QJsonObject StreamDialogOpenedEvent::GetProperties() const
{
    return {
        {"room_id", QString::fromStdString(roomId)},
        {"stream_type", QString::fromStdString(StreamTypeToString(streamType))},
    };
}

} // namespace Corvanta::Mixpanel
