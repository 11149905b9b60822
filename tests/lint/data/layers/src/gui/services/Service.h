#pragma once

#include "room/Upward.h"
