# The asset-library integration and the room's playback managers (files shared over the data
# channel, the editing-application stream, the server-side sidecar streams).
corvanta_gui_files(
    SOURCES
        SharedPlaybackManagerInterface.cpp SharedPlaybackManagerInterface.h
        SharedPlaybackManager.cpp SharedPlaybackManager.h
        LodestarPlaybackManager.cpp LodestarPlaybackManager.h
        DAMSidecarPlaybackManager.cpp DAMSidecarPlaybackManager.h
        DAMIntegrationService.cpp DAMIntegrationService.h
        DAMImageProvider.cpp DAMImageProvider.h
        ImageResponse.cpp ImageResponse.h
        RegisterDAMImageProviders.cpp RegisterDAMImageProviders.h
        LocalFilePlayback.cpp LocalFilePlayback.h
        PlaybackToast.cpp PlaybackToast.h
)
