/*
 * Hands out the build's version and revision strings, singly or joined as "version (revision)".
 */
#include "Version.h"

#include <Corvanta/BuildInfo.h>

namespace Version {

const char *Number()
{
    return Corvanta::Build::Version;
}

const char *Revision()
{
    return Corvanta::Build::Revision;
}

std::string NumberWithRevision()
{
    return std::string(Number()) + " (" + Revision() + ")";
}

} // namespace Version
