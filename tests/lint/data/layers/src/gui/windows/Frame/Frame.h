#pragma once

#include "components/Panel/PanelController.h"
