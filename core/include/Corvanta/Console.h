#pragma once

namespace Corvanta::Console {

// Prints the cameras, microphones and speakers the device dialogs offer on standard output, each with
// the index the dialogs and the command lines take, the default ones marked. Needs the application
// object.
void ListDevices();

} // namespace Corvanta::Console
