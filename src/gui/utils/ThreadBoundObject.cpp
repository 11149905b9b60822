#include "ThreadBoundObject.h"

#include "ThreadHandOff.h"

void DeleteOnOwnThread(QObject *object)
{
    // The object itself is the context: it lives until the work that deletes it runs.
    RunOnThreadOf(object, [object] { delete object; });
}
