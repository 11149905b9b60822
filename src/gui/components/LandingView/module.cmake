# The frame of every screen before the dashboard and the room (sign-in, guest, two-factor, access errors).
corvanta_gui_files(
    QML
        LandingView.qml
        LandingImageView.qml
)
