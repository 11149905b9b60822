#pragma once

#include "ToastRecordingContext.h"

#include <Corvanta/VideoRoom.h>

#include <memory>

// The context of a window with the process's room engine, as the main window hands it to the dialogs
// it opens; one for the whole test, so that what keeps it weakly finds it there.
inline std::shared_ptr<ToastRecordingContext> EngineContext()
{
    static const auto context = std::make_shared<ToastRecordingContext>(Corvanta::VideoRoom::Instance());
    return context;
}
