pragma Singleton
import QtQuick
import updater

// The updater's typography: thirteen roles of the primary family and their line heights, in logical
// pixels. Spacings are absolute pixels and do not follow the size. A face that fails to load leaves its
// roles on the platform's family with everything else unchanged.
Item {
    // Glyphs are never hinted to the pixel grid, so text keeps its design shapes at every scale.
    component NoHintingMetrics: FontMetrics {
        font.hintingPreference: Font.PreferNoHinting
    }

    property font text_regular_1: internal.text_regular_1_metrics.font
    property real text_regular_1_lineHeight: 24
    property font text_regular_2: internal.text_regular_2_metrics.font
    property real text_regular_2_lineHeight: 22
    property font text_regular_3: internal.text_regular_3_metrics.font
    property real text_regular_3_lineHeight: 16
    property font text_medium_1: internal.text_medium_1_metrics.font
    property real text_medium_1_lineHeight: 24
    property font text_medium_2: internal.text_medium_2_metrics.font
    property real text_medium_2_lineHeight: 22
    property font text_medium_3: internal.text_medium_3_metrics.font
    property real text_medium_3_lineHeight: 16
    property font text_semibold_1: internal.text_semibold_1_metrics.font
    property real text_semibold_1_lineHeight: 24
    property font text_semibold_2: internal.text_semibold_2_metrics.font
    property real text_semibold_2_lineHeight: 22
    property font text_semibold_3: internal.text_semibold_3_metrics.font
    property real text_semibold_3_lineHeight: 16
    property font small_medium: internal.small_medium_metrics.font
    property real small_medium_lineHeight: 17
    property font overline_regular: internal.overline_regular_metrics.font
    property real overline_regular_lineHeight: 13
    property font overline_medium: internal.overline_medium_metrics.font
    property real overline_medium_lineHeight: 13
    property font overline_semibold: internal.overline_semibold_metrics.font
    property real overline_semibold_lineHeight: 13

    QtObject {
        id: internal

        property FontLoaders loaders: FontLoaders {}

        property NoHintingMetrics text_regular_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 16
            font.letterSpacing: 0.32
        }

        property NoHintingMetrics text_regular_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 13
            font.letterSpacing: 0.32
        }

        property NoHintingMetrics text_regular_3_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 10
            font.letterSpacing: 0.32
        }

        property NoHintingMetrics text_medium_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 16
            font.weight: Font.Medium
            font.letterSpacing: 0.32
        }

        property NoHintingMetrics text_medium_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 13
            font.weight: Font.Medium
            font.letterSpacing: 0.32
        }

        property NoHintingMetrics text_medium_3_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 10
            font.weight: Font.Medium
            font.letterSpacing: 0.32
        }

        property NoHintingMetrics text_semibold_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 16
            font.weight: Font.DemiBold
            font.letterSpacing: 0.32
        }

        property NoHintingMetrics text_semibold_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
            font.letterSpacing: 0.32
        }

        property NoHintingMetrics text_semibold_3_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 10
            font.weight: Font.DemiBold
            font.letterSpacing: 0.32
        }

        property NoHintingMetrics small_medium_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 12
            font.weight: Font.Medium
            font.letterSpacing: 0.32
        }

        property NoHintingMetrics overline_regular_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 9
            font.letterSpacing: 1
            font.wordSpacing: 1.44
            font.capitalization: Font.AllUppercase
        }

        property NoHintingMetrics overline_medium_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 9
            font.weight: Font.Medium
            font.letterSpacing: 1
            font.wordSpacing: 1.44
            font.capitalization: Font.AllUppercase
        }

        property NoHintingMetrics overline_semibold_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 9
            font.weight: Font.DemiBold
            font.letterSpacing: 1
            font.wordSpacing: 1.44
            font.capitalization: Font.AllUppercase
        }
    }
}
