#pragma once

#include "windows/Frame/Frame.h"
