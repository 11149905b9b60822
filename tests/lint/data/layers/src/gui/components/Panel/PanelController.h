#pragma once

#include "CorvantaApp.h"
