#pragma once

// Tells the user that a drawing did not reach the room, while the main window exists.
void ShowDrawingsBroadcastFailedToast();
