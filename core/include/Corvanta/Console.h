#pragma once

namespace Corvanta::Console {

// Prints the cameras, microphones and speakers this machine offers on standard output.
void ListDevices();

} // namespace Corvanta::Console
