# The live support chat window.
corvanta_gui_files(
    SOURCES
        SupportChatWindow.cpp SupportChatWindow.h
    QML
        SupportChatWindow.qml
)
