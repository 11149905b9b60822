/*
 * Gives settings compiled names, so that a misspelt name fails to build instead of silently asking
 * for an entry that does not exist. The constants are inline strings, so many source files can
 * include the header and the program still holds one object for each. Nothing here reads or
 * writes: callers pass the text on themselves. A C++ name can change freely, but a changed text no
 * longer finds what was saved under the old one.
 */
#pragma once

#include <Corvanta/ConfigurationKeys.h>

#include <string>

// The names both clients share: keys of the configuration store, compared as exact, case-sensitive
// byte strings; every store call passes an empty group. The keys the core reads come from
// Corvanta/ConfigurationKeys.h, in the same namespace. The data-channel message types are the room
// protocol's, in Corvanta/RoomMessage.h.
namespace Corvanta::Settings {

// Keys the clients read or write.
inline const std::string AppIsRunning = "AppIsRunning";
inline const std::string MainWindowState = "MainWindowState";
// The text starts with a lower-case "room.", unlike the "Rooms." of the stream-only key below.
// Under exact comparison "Room.Id" would be a different entry.
inline const std::string RoomId = "room.Id";
inline const std::string RoomHash = "room.Hash";
inline const std::string RoomsStreamOnlyMode = "Rooms.StreamOnlyMode";
inline const std::string CameraBackgroundBlur = "CameraBackgroundBlur";
// With an empty group the dots are ordinary characters of the key: the text is passed whole, not
// split into "Device", "Mic" and the rest.
inline const std::string DeviceMicNoiseSuppression = "Device.Mic.NoiseSuppression";
// Has no "Device.Mic." in front, so a search by that prefix finds the key above but not this one.
inline const std::string MicLastNoiseSuppressionLevel = "MicLastNoiseSuppressionLevel";
inline const std::string DevicePushToTalkKey = "Device.PushToTalkKey";
inline const std::string PushToTalkNotificationDisabled = "PushToTalk.NotificationDisabled";
inline const std::string LayoutThumbnailsMode = "Layout.ThumbnailsMode";
inline const std::string LayoutMaxThumbnailsCount = "Layout.MaxThumbnailsCount";
// Not the same entry as CameraName further down: this text is "Device.CameraName", that one is
// plain "CameraName". The two microphone names differ in the same way.
inline const std::string DeviceCameraName = "Device.CameraName";
inline const std::string DeviceMicName = "Device.MicName";
inline const std::string DeviceSpeakerName = "Device.SpeakerName";
inline const std::string DeviceCameraIsEnabled = "Device.Camera.IsEnabled";
inline const std::string DeviceMicIsEnabled = "Device.Mic.IsEnabled";
inline const std::string DeviceSpeakerIsEnabled = "Device.Speaker.IsEnabled";
// The text begins with a lower-case i where the constant has a capital, so a key cannot be rebuilt
// from its C++ name.
inline const std::string IsSpeakerSurroundSoundEnabled = "isSpeakerSurroundSoundEnabled";
inline const std::string DeviceCameraQualityPreset = "Device.CameraQualityPreset";
inline const std::string UserCameraVideoCodec = "UserCameraVideoCodec";
inline const std::string ContentStreamVideoCodec = "ContentStreamVideoCodec";
inline const std::string ContentStreamAudioCodec = "ContentStreamAudioCodec";
inline const std::string EnableRecordingAgentTesting = "EnableRecordingAgentTesting";
inline const std::string SDRLuminanceNits = "SDRLuminanceNits";
// Lower-case at the start, like displayName below; "Email" would miss the saved value.
inline const std::string Email = "email";
inline const std::string DisplayName = "displayName";

// Sign-in and account.
inline const std::string AccessToken = "AccessToken";
// The string names the entry that holds the token; it is not a token itself.
inline const std::string RefreshToken = "RefreshToken";
inline const std::string IDToken = "IDToken";
inline const std::string AccessTokenExpiration = "AccessTokenExpiration";
// Starts in lower case, unlike the token keys above it.
inline const std::string AlertsRead = "alertsRead";

// Server and service.
inline const std::string ServerOnPrem = "ServerOnPrem";
// A separate entry from DeviceId among the stream-settings names.
inline const std::string DeviceTrackingId = "DeviceTrackingId";
inline const std::string PlaybackPrivileges = "PlaybackPrivileges";

// Web links.
inline const std::string WebDomain = "WebDomain";
inline const std::string HelpCenterHost = "HelpCenterHost";
// The broadcast software's download page and the help article on its stream keys (full addresses).
inline const std::string TidelineDownloadPage = "Links.TidelineDownloadPage";
inline const std::string TidelineStreamKeysArticle = "Links.TidelineStreamKeysArticle";

// The drawing tools as the user left them.
inline const std::string DrawingsComplexSelectedShape = "DrawingsToolState.ComplexSelectedShape";
// The constants of this group shorten the stored prefix: DrawingsPencilStrokeWidth stands for
// "DrawingsToolState.PencilStrokeWidth". A new drawing key needs the long prefix in its text to
// sit with the others.
inline const std::string DrawingsPencilStrokeWidth = "DrawingsToolState.PencilStrokeWidth";
inline const std::string DrawingsShapeStrokeWidth = "DrawingsToolState.ShapeStrokeWidth";
inline const std::string DrawingsFontFamilyName = "DrawingsToolState.FontFamilyName";
inline const std::string DrawingsFontSize = "DrawingsToolState.FontSize";
inline const std::string DrawingsUseBoldFont = "DrawingsToolState.UseBoldFont";
inline const std::string DrawingsUseItalicizedFont = "DrawingsToolState.UseItalicizedFont";
inline const std::string DrawingsPrimaryColor = "DrawingsToolState.PrimaryColor";
inline const std::string DrawingsSecondaryColor = "DrawingsToolState.SecondaryColor";
inline const std::string DrawingsEraserStrokeWidth = "DrawingsToolState.EraserStrokeWidth";

// Integrations.
inline const std::string BoxAccount = "box.account";
inline const std::string FrameioAccount = "frameio.account";

// Colour and processing.
inline const std::string AllowApproximateGamma = "AllowApproximateGamma";
inline const std::string ColorSpacePrimaries = "ColorSpacePrimaries";
inline const std::string TransferCharacteristics = "TransferCharacteristics";
inline const std::string ColorMatrixCoefficients = "ColorMatrixCoefficients";
inline const std::string ThreadloomScaling = "ThreadloomScaling";

// Native streams.
inline const std::string NativeStreamDecklink = "NativeStream.Decklink";
inline const std::string NativeStreamDevice = "NativeStream.Device";
inline const std::string NativeStreamFile = "NativeStream.File";
inline const std::string NativeStreamNDI = "NativeStream.NDI";
// The prefix keeps this apart from the bare "URL" below, which is an entry of its own.
inline const std::string NativeStreamURL = "NativeStream.URL";

// Stream-settings names.
inline const std::string Screenshare = "Screenshare";
// The prefix is "Stream." here, not the "NativeStream." of the group above.
inline const std::string StreamLodestar = "Stream.Lodestar";
inline const std::string VideoSource = "VideoSource";
inline const std::string AudioSource = "AudioSource";
inline const std::string FrameRate = "FrameRate";
inline const std::string Bitrate = "Bitrate";
// Keys are compared whole, so "MaxBitrate" and "Bitrate" never stand in for each other although
// one contains the other.
inline const std::string MaxBitrate = "MaxBitrate";
inline const std::string Resolution = "Resolution";
inline const std::string PixelFormat = "PixelFormat";
inline const std::string VideoRange = "VideoRange";
inline const std::string AudioSampleRate = "AudioSampleRate";
inline const std::string ChannelLayout = "ChannelLayout";
inline const std::string FrameSync = "FrameSync";
// A bare word with no prefix to tell whose path it is; any other use of "Path" in the same store
// would share this entry.
inline const std::string Path = "Path";
inline const std::string PathBookmark = "PathBookmark";
inline const std::string URL = "URL";
inline const std::string SourceId = "SourceId";
inline const std::string SourceName = "SourceName";
inline const std::string Bandwidth = "Bandwidth";
inline const std::string DeviceId = "DeviceId";
inline const std::string ConnectionType = "ConnectionType";
inline const std::string DisplayMode = "DisplayMode";
inline const std::string CameraName = "CameraName";
inline const std::string MicName = "MicName";
// A second key beside FrameRate: a number written under "FrameRate" is not found under "Fps".
inline const std::string Fps = "Fps";
inline const std::string Quality = "Quality";

} // namespace Corvanta::Settings
