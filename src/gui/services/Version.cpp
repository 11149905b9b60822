/*
 * Hands out the version strings fixed at build time; the channel is "release" unless the build
 * defines CORVANTA_CHANNEL.
 */
#include "Version.h"

#include <Corvanta/BuildInfo.h>

#ifndef CORVANTA_CHANNEL
#define CORVANTA_CHANNEL "release"
#endif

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

const char *Channel()
{
    return CORVANTA_CHANNEL;
}

} // namespace Version
