pragma Singleton
import QtQuick

// The design's one elevation effect, kept as plain values. Raised surfaces are drawn with the opaque
// theme fills and strokes of Colors instead, so no component reads these; the colours stay strings
// because they are the design's own notation.
QtObject {
    property QtObject shadow_inner_blur: QtObject {
        property QtObject box_shadow: QtObject {
            property int horizontalOffset: 0
            property int verticalOffset: 0
            property real radius: 12.0
            property string color: "#4d1b1c1e"
            property string inset_color: "#2eFFFFFF"
            property int samples: 25
        }
        property string backdrop_filter: "blur(30px);"
    }
}
