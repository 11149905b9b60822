// What the room-layer check must reject. Never compiled.
#include "StreamItem.h"
#include "windows/MainWindow/MainWindow.h"
#include "components/Drawings/DrawingsManager.h"
#  include <components/StreamModals/SourcePreview/SourcePreview.h>
#include "components/Chat/ChatController.h"
#include "CorvantaApp.h"
