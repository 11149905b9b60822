# Small helpers that the room, windows, views and renderers share.
corvanta_gui_files(
    SOURCES
        WindowUtils.cpp WindowUtils.h
        TopLevelWindowUpkeep.cpp TopLevelWindowUpkeep.h
        ClientPalette.cpp ClientPalette.h
        ThreadHandOff.cpp ThreadHandOff.h
        SerialTasks.cpp SerialTasks.h
        CallbackLink.h
        ThreadBoundObject.cpp ThreadBoundObject.h
        LoadableState.cpp LoadableState.h
        OptionItem.cpp OptionItem.h OptionList.h
        DetectableOptionItem.cpp DetectableOptionItem.h
        StreamSettingsOptions.cpp StreamSettingsOptions.h
        StreamEnumerationNames.cpp StreamEnumerationNames.h
        GuardedQmlNetworkAccess.cpp GuardedQmlNetworkAccess.h
)
