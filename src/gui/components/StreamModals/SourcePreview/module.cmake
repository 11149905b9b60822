# The preview of a capture source inside the stream dialogs: the native item, its texts and its view.
corvanta_gui_files(
    SOURCES
        SourcePreview.cpp SourcePreview.h
        SourcePreviewMeter.cpp SourcePreviewMeter.h
        SourcePreviewMetadata.cpp SourcePreviewMetadata.h
        SourcePreviewRegistration.cpp SourcePreviewRegistration.h
        SourcePreviewTexts.cpp SourcePreviewTexts.h
    QML
        SourcePreview.qml
        SourcePreviewContent.qml
)

