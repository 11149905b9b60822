# The two-factor code entry and set-up prompt that the room-access view shows for a room that asks for them.
corvanta_gui_files(
    SOURCES
        TwoFactorAuthController.cpp TwoFactorAuthController.h
        TwoFactorAuthSetupController.cpp TwoFactorAuthSetupController.h
    QML
        TwoFactorAuth.qml
        TwoFactorAuthSetup.qml
)
