import QtQuick

// The six font files of the client. Fonts creates the only instance; loading a file registers its
// family with the application's font database, also for the two files that no role names.
QtObject {
    property FontLoader primary_regular: FontLoader {
        source: "qrc:/corvanta/gui/resources/fonts/Primary-Regular.otf"
    }
    property FontLoader primary_medium: FontLoader {
        source: "qrc:/corvanta/gui/resources/fonts/Primary-Medium.otf"
    }
    property FontLoader primary_semibold: FontLoader {
        source: "qrc:/corvanta/gui/resources/fonts/Primary-SemiBold.otf"
    }
    property FontLoader secondary_regular: FontLoader {
        source: "qrc:/corvanta/gui/resources/fonts/Secondary-Regular.ttf"
    }
    property FontLoader secondary_bolder: FontLoader {
        source: "qrc:/corvanta/gui/resources/fonts/Secondary-Bolder.ttf"
    }
    property FontLoader secondary_mono_regular: FontLoader {
        source: "qrc:/corvanta/gui/resources/fonts/SecondaryMono-Regular.ttf"
    }
}
