# The asset-library integration and the room's playback managers (files shared over the data
# channel, the editing-application stream, the server-side sidecar streams).
corvanta_gui_files(
    SOURCES
        SharedPlaybackManager.cpp SharedPlaybackManager.h
        LodestarPlaybackManager.cpp LodestarPlaybackManager.h
        DAMSidecarPlaybackManager.cpp DAMSidecarPlaybackManager.h
        DAMIntegrationService.cpp DAMIntegrationService.h
        SharedPlaybackManagerInterface.h
        LocalFilePlayback.cpp LocalFilePlayback.h
)
