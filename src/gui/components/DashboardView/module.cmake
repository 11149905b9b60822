# The dashboard.
corvanta_gui_files(
    SOURCES
        Dashboard.cpp Dashboard.h
    QML
        DashboardView.qml
)
