# The room object: the core's delegate for a room, its streams and per-room services, the display
# order and pins of the streams, the forensic watermark it fetches, and the interactive live room. The
# drawings it exchanges are in Drawings/.
corvanta_gui_files(
    SOURCES
        RoomAccess.cpp RoomAccess.h RoomAccessTarget.h
        ViewContext.h
        RoomViewHost.h RoomDialogHost.h RoomWindowHost.h CapturePreview.h AppleTVModalKind.h
        LocalDeviceSettings.cpp LocalDeviceSettings.h MainDeviceIds.cpp MainDeviceIds.h
        RoomMode.h
        RoomOptions.h
        StreamItem.cpp StreamItem.h StreamItemFrames.cpp StreamItemMedia.cpp StreamItemViewers.cpp
        StreamDeckLinkOutput.cpp StreamDeckLinkOutput.h StreamWatchers.cpp StreamWatchers.h StreamSoundFormat.cpp StreamSoundFormat.h
        StreamSubscription.cpp StreamSubscription.h
        StreamItemRoom.h
        StreamsOrderingHandler.cpp StreamsOrderingHandler.h StreamPins.h RoomStreamLookup.h
        RoomStreamsCheck.cpp RoomStreamsCheck.h
        PinnedStreamsBroadcastHandler.cpp PinnedStreamsBroadcastHandler.h
        StreamRoom.cpp StreamRoom.h StreamRoomParts.h StreamRoomConnect.cpp StreamRoomStreams.cpp StreamRoomMessages.cpp
        RoomStreamRegistry.cpp RoomStreamRegistry.h RoomMediaFeeds.cpp RoomMediaFeeds.h RoomIdentity.cpp RoomIdentity.h
        RoomStreamQueries.cpp RoomStreamQueries.h RoomConnector.cpp RoomConnector.h
        RoomStreamHooks.h RoomStreamUpkeep.cpp RoomStreamUpkeep.h
        RoomAccessApplier.cpp RoomAccessApplier.h RoomDetails.cpp RoomDetails.h RoomModeration.cpp RoomModeration.h
        RoomServiceMaker.cpp RoomServiceMaker.h RoomStarts.cpp RoomStarts.h RoomStay.cpp RoomStay.h
        RoomServiceSet.cpp RoomServiceSet.h
        RoomMessageFanOut.cpp RoomMessageFanOut.h
        RoomCoreDelegate.cpp RoomCoreDelegateStreams.cpp RoomCoreDelegate.h RoomCoreEvents.h
        RoomDrawings.cpp RoomDrawings.h
        LiveRoom.cpp LiveRoom.h LiveRoomCoreEvents.cpp LiveRoomCoreEvents.h LiveRoomAdmission.cpp LiveRoomEvents.cpp LiveRoomCapture.cpp
        LocalMediaSwitches.cpp LocalMediaSwitches.h SavedRoom.cpp SavedRoom.h
        RoomDialogs.cpp RoomDialogs.h RoomWindows.cpp RoomWindows.h RoomRecording.cpp RoomRecording.h
        SourcePreviewRegistry.cpp SourcePreviewRegistry.h
        MainDeviceStateController.cpp MainDeviceStateController.h MainDeviceRoom.h
        ForensicWatermark.cpp ForensicWatermark.h
)
# The core's notices do nothing where the live room does not override: a method that misses its
# override is an error.
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/LiveRoomCoreEvents.cpp"
    PROPERTIES COMPILE_OPTIONS -Werror=suggest-override)
