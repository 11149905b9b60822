#include "Corvanta/Testing.h"

#include "Demo/ClientTraffic.h"

namespace Corvanta::Testing {
namespace {

// Tests read back what the client sent without asking first.
const bool recordingFromStart = [] {
    Demo::SetRecordingClientTraffic(true);
    return true;
}();

} // namespace

void RecordClientTraffic(bool on)
{
    Demo::SetRecordingClientTraffic(on);
}

} // namespace Corvanta::Testing
