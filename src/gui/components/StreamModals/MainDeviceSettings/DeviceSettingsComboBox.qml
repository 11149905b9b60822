import QtQuick
import QtQuick.Layouts
import gui

// The base of the device settings' camera, microphone and speaker choices. It lists the handler's
// devices (entries with an id and a name), keeps its pop-up open for the options below the list, and
// shows the handler's selected id; the handler holds every value.
CVComboBox {
    id: root

    // The panel that holds the combo box; its handler, layout and room-mode flags are read from it.
    property var deviceSettings: null
    readonly property var handler: deviceSettings ? deviceSettings.handler : null
    readonly property bool isSmallLayout: deviceSettings ? deviceSettings.isSmallLayout === true : false
    readonly property var iconNamespace: isSmallLayout ? IconSources.filled : IconSources.outline
    // The handler's selected id of this device.
    property int selectedId: -1

    // Choosing an entry replaces the current-index binding; this puts it back.
    function followSelection() {
        currentIndex = Qt.binding(() => {
            void root.count;
            return root.handler ? root.indexOfValue(root.selectedId) : 1;
        });
    }

    Layout.column: isSmallLayout ? 0 : 1
    Layout.fillWidth: true
    // At its full width whatever it shows: a width taken from the device's name or its pill would
    // move the panel, and the camera picture beside it, whenever a name or a pill changed.
    Layout.preferredWidth: Layout.maximumWidth
    Layout.maximumWidth: isSmallLayout ? 300 : 465
    Layout.alignment: Qt.AlignHCenter
    textRole: "name"
    valueRole: "id"
    font: isSmallLayout ? Fonts.text_regular_2 : Fonts.heading_regular_6
    smallLayout: isSmallLayout
    mouseAreaEnabled: true
    arrowSize: isSmallLayout ? 10 : 16
    iconSize: isSmallLayout ? 12 : 24
    entryBackgroundSelectedColor: Colors.background_light_5
    popoutBackgroundColor: isSmallLayout ? Colors.background_theme_dark_stroke : Colors.background_dark_100
    popupHorizontalPadding: isSmallLayout ? 0 : 2
    entryVerticalPadding: isSmallLayout ? 8 : 14
    showIconMargin: isSmallLayout ? 42 : 72
    firstEntryMargin: isSmallLayout ? 15 : 33
    keepPopupOpen: true

    Component.onCompleted: followSelection()
}
