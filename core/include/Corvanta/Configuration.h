#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The configuration store: typed properties addressed by key and group, kept as one JSON document
// in the app-config folder. Every call is safe from any thread.
namespace Corvanta::Configuration {

// The server connection in force: host, port, user agent and a kind (2 for a connection that the
// caller set up explicitly).
struct ConnectionInfo {
    std::string hostname;
    std::string port;
    std::string userAgent;
    int kind = 2;

    friend bool operator==(const ConnectionInfo &, const ConnectionInfo &) = default;
};

bool GetPropertyBool(const std::string &key, bool defaultValue, const std::string &group = {});
int GetPropertyInt(const std::string &key, int defaultValue, const std::string &group = {});
double GetPropertyDouble(const std::string &key, double defaultValue, const std::string &group = {});
std::string GetPropertyString(const std::string &key, const std::string &defaultValue,
                              const std::string &group = {});
std::vector<std::string> GetPropertyStringArray(const std::string &key, const std::string &group = {});
std::uint32_t GetPropertyUint32(const std::string &key, std::uint32_t defaultValue, const std::string &group = {});
std::optional<int> GetPropertyMaybeInt(const std::string &key, const std::string &group = {});
bool HasProperty(const std::string &key, const std::string &group = {});

bool SetPropertyBool(const std::string &key, bool value, const std::string &group = {});
bool SetPropertyInt(const std::string &key, int value, const std::string &group = {});
bool SetPropertyDouble(const std::string &key, double value, const std::string &group = {});
bool SetPropertyUint32(const std::string &key, std::uint32_t value, const std::string &group = {});
bool SetPropertyString(const std::string &key, const std::string &value, const std::string &group = {});
bool SetPropertyStringArray(const std::string &key, const std::vector<std::string> &value,
                            const std::string &group = {});
bool RemoveProperty(const std::string &key, const std::string &group = {});

bool FindStringInArrayProperty(const std::string &key, const std::string &value);
bool AddStringToArrayProperty(const std::string &key, const std::string &value);
bool RemoveStringFromArrayProperty(const std::string &key, const std::string &value);

// Persistence. Nothing is written until SetShouldWriteToDisk(true); then a burst of changes is
// written once, shortly after its last change, and whatever is still waiting when the program ends is
// written on its way out (the setters answer true once the change is made; a write that fails is
// logged). The store reads the file on first use. A file that cannot be read is kept aside as
// "<file>.corrupt-<yyyyMMdd-HHmmss>" (never replacing an earlier one) and the store starts empty.
void SetShouldWriteToDisk(bool shouldWrite);
bool ShouldWriteToDisk();
// Forgets changes not written yet and reads the file again.
bool ReadFromDisk();
// Writes now, with the changes still waiting.
bool WriteToDisk();
std::string GetConfigFilePath();
// Where the store kept an unreadable configuration file aside, once: the first call after that
// answers the path, later calls (and calls when nothing was kept aside) an empty text. Reads the file
// first if the store has not yet, so that the client can ask at start and tell the user.
std::string TakeKeptAsideFile();

// The application data folder (logs, caches, telemetry, the QML cache), without a trailing slash.
std::string GetFileLocation();

// A folder for this user's runtime files (sockets, locks) that no other user can enter or create
// first, without a trailing slash: <XDG_RUNTIME_DIR>/Corvanta when XDG_RUNTIME_DIR names a folder of
// this user that only it may enter; otherwise <temp>/corvanta-<uid>, or when another user holds that
// name, <cache>/Corvanta/runtime. Each is made 0700 and checked (a folder, not a link, this user's,
// 0700) on every call. Empty when none passes: nothing may then fall back to a shared place.
std::string GetRuntimeLocation();

// The live-chat page of the support chat; empty when none is configured.
std::string GetChatSupportURL();

// Writes what is waiting, forgets everything in memory and reads the file again on next use; for tests.
void ResetForTesting();

} // namespace Corvanta::Configuration
