# The preview of a capture source inside the stream dialogs.
corvanta_gui_files(
    SOURCES
        SourcePreview.cpp SourcePreview.h
)
