#pragma once

#include "room/ViewContext.h"
#include "services/Toast.h"

#include <QString>

#include <memory>

// A passing toast of the tool bar in its window, with the kind's name as heading; none without a window.
inline void ShowToolBarToast(const std::weak_ptr<ViewContext> &window, Toast::Type type, const QString &message)
{
    if (const auto locked = window.lock())
        locked->ShowToast({type, {}, message.toStdString(), false}, false);
}
