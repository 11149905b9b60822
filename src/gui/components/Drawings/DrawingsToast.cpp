/*
 * Raises one fixed warning toast, so callers supply no text.
 */
#include "DrawingsToast.h"

#include "components/ToastNotifications/AppToast.h"

void ShowDrawingsBroadcastFailedToast()
{
    ShowAppToast(Toast::Type::Warning, {}, "Failed to broadcast drawings");
}
