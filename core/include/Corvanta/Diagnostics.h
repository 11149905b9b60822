#pragma once

#include <string>

namespace Corvanta::Diagnostics {

// Writes the operating system, CPU, memory and screens to the log at level 3.
void LogSystemInfo();
// "Desktop" for the graphical client, "CLI" for the console client.
void SetAppType(const std::string &appType);
std::string GetAppType();
// "Corvanta/<version> (<app type>; <os>)", sent with every request to the service.
std::string GetUserAgent();

} // namespace Corvanta::Diagnostics

namespace Corvanta {

// How the program was installed and who runs it. On Linux there is no store and no package
// identity; the security identifiers are user ids.
bool IsInstalledFromMicrosoftStore();
bool HasPackageIdentity();
std::string GetCurrentExecutableOwnerSID();
std::string GetCurrentUserSID();

} // namespace Corvanta
