#pragma once

#include "utils/Helper.h"
