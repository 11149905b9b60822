# The digit-code field of the guest log-in and two-factor views.
corvanta_gui_files(
    SOURCES
        DigitCodeInputController.cpp DigitCodeInputController.h
    QML
        DigitCodeInput.qml
)
