#include "PlaybackToast.h"

#include "services/AppToast.h"
#include "utils/ThreadHandOff.h"

#include <QCoreApplication>

void ShowPlaybackToast(Toast::Type type, const std::string &message)
{
    RunOnThreadOf(QCoreApplication::instance(), [type, message] { ShowAppToast(type, {}, message); });
}
