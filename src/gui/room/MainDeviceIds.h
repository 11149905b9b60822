#pragma once

#include <QString>

// The participant's own devices as the settings name them: a device's index in the core's lists, or
// one of the pseudo ids below. The same rules read the saved names for the room's camera stream and
// for the device settings views.
namespace MainDeviceIds {

constexpr int None = -1;
constexpr int Default = -2;
// Speakers only: the system's default communication output.
constexpr int Communication = -3;

// Empty gives Default; "None" in any case gives None; a name that starts with "default" (any case)
// gives Default, for speakers one that starts with "communication" gives Communication; otherwise the
// device of exactly that name, or None when it is not connected.
int CameraIdForName(const QString &name);
int MicIdForName(const QString &name);
int SpeakerIdForName(const QString &name);

// "Default: " and the default device's name (cameras and microphones: "None" without one); "None";
// or the device's name ("None" when it is gone). Speakers give the empty text for a missing output and
// "Communication: " before the communication output's name.
QString CameraNameForId(int id);
QString MicNameForId(int id);
QString SpeakerNameForId(int id);

// The device index to capture: Default becomes the default device's index (None without one).
int ResolveCameraDeviceId(int id);
int ResolveMicDeviceId(int id);

// The saved choices.
int ReadSavedCameraId();
int ReadSavedMicId();
int ReadSavedSpeakerId();
// Saved as an int by older versions and as a bool since; non-zero is on.
bool ReadBackgroundBlurSetting();

} // namespace MainDeviceIds
