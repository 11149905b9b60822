# The frame of the client's secondary windows, drawn by Qt Quick or composited into a Vulkan window.
corvanta_gui_files(
    SOURCES
        ModalWindowContainer.cpp ModalWindowContainer.h
        ModalFrameContent.cpp ModalFrameContent.h
        ModalWindowController.cpp ModalWindowController.h
        ModalVulkanWindowController.cpp ModalVulkanWindowController.h
    QML
        ModalWindow.qml
        ModalTitleBar.qml
        ModalBottomBar.qml
)
