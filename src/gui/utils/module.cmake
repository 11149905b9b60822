# Small helpers that windows, views and renderers share.
corvanta_gui_files(
    SOURCES
        WindowUtils.cpp WindowUtils.h
        QmlScene.cpp QmlScene.h
)
