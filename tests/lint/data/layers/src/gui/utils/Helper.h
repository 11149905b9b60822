#pragma once

#include "modules/Renderer/Scene.h"
