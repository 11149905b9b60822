# The main-device (camera, microphone, speaker) settings: the lobby's device check and the device
# settings dialog.
corvanta_gui_files(
    SOURCES
        MainDeviceSettingsController.cpp MainDeviceSettingsController.h
        MainDeviceChoice.cpp MainDeviceChoice.h
        MainDevicePreview.cpp MainDevicePreview.h
        MainDevicePreviewCapture.cpp MainDevicePreviewCapture.h
        MainDeviceLists.cpp MainDeviceLists.h
        DeviceInfo.h
        SpeakerLossNotice.cpp SpeakerLossNotice.h
        ParticipantStreamConfiguredEvent.h AudioPlaybackConfiguredEvent.h
    QML
        MainDeviceSettings.qml
        DeviceSettingsComboBox.qml
        DeviceSettingsPill.qml
        CameraComboBox.qml
        MicComboBox.qml
        SpeakerComboBox.qml
)
