/*
 * Raises one fixed warning toast; the caller decides when broadcasting failed.
 */
#include "DrawingsToast.h"

#include "services/AppToast.h"

void ShowDrawingsBroadcastFailedToast()
{
    ShowAppToast(Toast::Type::Warning, {}, "Failed to broadcast drawings");
}
