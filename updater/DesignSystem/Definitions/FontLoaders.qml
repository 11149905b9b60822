import QtQuick

// The updater's six font files. Fonts makes the only instance; the secondary faces load too, though no
// role uses them.
QtObject {
    property FontLoader primary_regular: FontLoader {
        source: "qrc:/corvanta/updater/resources/fonts/Primary-Regular.otf"
    }
    property FontLoader primary_medium: FontLoader {
        source: "qrc:/corvanta/updater/resources/fonts/Primary-Medium.otf"
    }
    property FontLoader primary_semibold: FontLoader {
        source: "qrc:/corvanta/updater/resources/fonts/Primary-SemiBold.otf"
    }
    property FontLoader secondary_regular: FontLoader {
        source: "qrc:/corvanta/updater/resources/fonts/Secondary-Regular.ttf"
    }
    property FontLoader secondary_bolder: FontLoader {
        source: "qrc:/corvanta/updater/resources/fonts/Secondary-Bolder.ttf"
    }
    property FontLoader secondary_mono_regular: FontLoader {
        source: "qrc:/corvanta/updater/resources/fonts/SecondaryMono-Regular.ttf"
    }
}
