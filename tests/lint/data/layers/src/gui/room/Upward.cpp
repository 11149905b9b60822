// What the layer check must reject. Never compiled.
#include "Upward.h"
#include "components/Panel/PanelController.h"
#include "PanelController.h"
#  include <windows/Frame/Frame.h>
#include "Corvanta/Logger.h"
#include "services/Service.h"
#include "utils/Helper.h"
