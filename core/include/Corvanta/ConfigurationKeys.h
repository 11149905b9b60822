#pragma once

#include <string>

// The configuration keys the core itself reads or writes. The clients' own keys are in
// SettingsKeys.h, which includes this file, so each key has one definition whichever layer uses it.
namespace Corvanta::Settings {

inline const std::string HostServer = "HostServer";
inline const std::string HostPort = "HostPort";
inline const std::string ChatSupportURL = "ChatSupportURL";
inline const std::string DisableTelemetry = "disableTelemetry";
// Another demo data file than the one built in.
inline const std::string DemoDataFile = "Demo.DataFile";
// The update the user chose to skip.
inline const std::string UpdateSkippedVersion = "Update.SkippedVersion";

} // namespace Corvanta::Settings
