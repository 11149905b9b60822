# The dashboard.
corvanta_gui_files(
    SOURCES
        Dashboard.cpp Dashboard.h
    QML
        DashboardView.qml
)

# The dashboard's top bar.
corvanta_gui_files(QML DashboardTopBar.qml)
