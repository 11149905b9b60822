/*
 * Leads from a dialog's weak window context to its room engine and that engine's streams. Each
 * step passes a missing link on as null, so callers check only the final result.
 */
#include "DialogEngine.h"

#include "room/ViewContext.h"

#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamSettings.h>
#include <Corvanta/VideoRoom.h>

std::shared_ptr<Corvanta::VideoRoom> DialogEngineOf(const std::weak_ptr<ViewContext> &context)
{
    const auto locked = context.lock();
    return locked ? locked->GetVideoRoom() : nullptr;
}

std::shared_ptr<Corvanta::OutgoingStreamManager> DialogStreamsOf(const std::weak_ptr<ViewContext> &context)
{
    const auto engine = DialogEngineOf(context);
    return engine ? engine->GetOutgoingStreamManager() : nullptr;
}

std::string StartDialogStream(const std::weak_ptr<ViewContext> &context, const Corvanta::StreamSettings &settings)
{
    std::string streamId;
    // Without an engine the id stays empty, which callers read as a failed start.
    if (const auto engine = DialogEngineOf(context))
        engine->StartOutgoingStream(settings, streamId);
    return streamId;
}
