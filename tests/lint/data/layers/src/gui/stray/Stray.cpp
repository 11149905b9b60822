// A folder of the client that no layer holds.
#include "utils/Helper.h"
