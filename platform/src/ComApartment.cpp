/*
 * Reports success without doing anything, so callers testing for 0 carry on.
 */
#include "Platform/ComApartment.h"

namespace Platform {

long InitializeComApartment()
{
    return 0;
}

} // namespace Platform
