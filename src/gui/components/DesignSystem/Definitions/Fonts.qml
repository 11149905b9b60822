pragma Singleton
import QtQuick

// The one source of typography of the client: 54 font roles and their line heights, in logical
// pixels. A role takes its family from the loader of its own cut and sets the weight itself, so a
// missing file falls back to the platform's family with everything else unchanged.
Item {
    // Glyphs are never hinted to the pixel grid, so text keeps its design shapes at every scale.
    component NoHintingMetrics: FontMetrics {
        font.hintingPreference: Font.PreferNoHinting
    }

    property font display_regular_1: internal.display_regular_1_metrics.font
    property real display_regular_1_lineHeight: 100
    property font display_regular_2: internal.display_regular_2_metrics.font
    property real display_regular_2_lineHeight: 83
    property font display_regular_3: internal.display_regular_3_metrics.font
    property real display_regular_3_lineHeight: 68
    property font display_medium_1: internal.display_medium_1_metrics.font
    property real display_medium_1_lineHeight: 100
    property font display_medium_2: internal.display_medium_2_metrics.font
    property real display_medium_2_lineHeight: 83
    property font display_medium_3: internal.display_medium_3_metrics.font
    property real display_medium_3_lineHeight: 68
    property font display_semibold_1: internal.display_semibold_1_metrics.font
    property real display_semibold_1_lineHeight: 100
    property font display_semibold_2: internal.display_semibold_2_metrics.font
    property real display_semibold_2_lineHeight: 83
    property font display_semibold_3: internal.display_semibold_3_metrics.font
    property real display_semibold_3_lineHeight: 68
    property font heading_regular_1: internal.heading_regular_1_metrics.font
    property real heading_regular_1_lineHeight: 58
    property font heading_regular_2: internal.heading_regular_2_metrics.font
    property real heading_regular_2_lineHeight: 52
    property font heading_regular_3: internal.heading_regular_3_metrics.font
    property real heading_regular_3_lineHeight: 40
    property font heading_regular_4: internal.heading_regular_4_metrics.font
    property real heading_regular_4_lineHeight: 34
    property font heading_regular_5: internal.heading_regular_5_metrics.font
    property real heading_regular_5_lineHeight: 34
    property font heading_regular_6: internal.heading_regular_6_metrics.font
    property real heading_regular_6_lineHeight: 28
    property font heading_regular_7: internal.heading_regular_7_metrics.font
    property real heading_regular_7_lineHeight: 22
    property font heading_medium_1: internal.heading_medium_1_metrics.font
    property real heading_medium_1_lineHeight: 58
    property font heading_medium_2: internal.heading_medium_2_metrics.font
    property real heading_medium_2_lineHeight: 52
    property font heading_medium_3: internal.heading_medium_3_metrics.font
    property real heading_medium_3_lineHeight: 40
    property font heading_medium_4: internal.heading_medium_4_metrics.font
    property real heading_medium_4_lineHeight: 34
    property font heading_medium_5: internal.heading_medium_5_metrics.font
    property real heading_medium_5_lineHeight: 34
    property font heading_medium_6: internal.heading_medium_6_metrics.font
    property real heading_medium_6_lineHeight: 28
    property font heading_semibold_1: internal.heading_semibold_1_metrics.font
    property real heading_semibold_1_lineHeight: 58
    property font heading_semibold_2: internal.heading_semibold_2_metrics.font
    property real heading_semibold_2_lineHeight: 52
    property font heading_semibold_3: internal.heading_semibold_3_metrics.font
    property real heading_semibold_3_lineHeight: 40
    property font heading_semibold_4: internal.heading_semibold_4_metrics.font
    property real heading_semibold_4_lineHeight: 34
    property font heading_semibold_5: internal.heading_semibold_5_metrics.font
    property real heading_semibold_5_lineHeight: 34
    property font heading_semibold_6: internal.heading_semibold_6_metrics.font
    property real heading_semibold_6_lineHeight: 28
    property font title_regular_1: internal.title_regular_1_metrics.font
    property real title_regular_1_lineHeight: 28
    property font title_regular_2: internal.title_regular_2_metrics.font
    property real title_regular_2_lineHeight: 24
    property font title_medium_1: internal.title_medium_1_metrics.font
    property real title_medium_1_lineHeight: 28
    property font title_medium_2: internal.title_medium_2_metrics.font
    property real title_medium_2_lineHeight: 24
    property font title_semibold_1: internal.title_semibold_1_metrics.font
    property real title_semibold_1_lineHeight: 28
    property font title_semibold_2: internal.title_semibold_2_metrics.font
    property real title_semibold_2_lineHeight: 24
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
    property font caption_regular: internal.caption_regular_metrics.font
    property real caption_regular_lineHeight: 20
    property font caption_medium: internal.caption_medium_metrics.font
    property real caption_medium_lineHeight: 20
    property font caption_semibold: internal.caption_semibold_metrics.font
    property real caption_semibold_lineHeight: 20
    property font overline_regular: internal.overline_regular_metrics.font
    property real overline_regular_lineHeight: 13
    property font overline_medium: internal.overline_medium_metrics.font
    property real overline_medium_lineHeight: 13
    property font overline_semibold: internal.overline_semibold_metrics.font
    property real overline_semibold_lineHeight: 13
    property font small_regular: internal.small_regular_metrics.font
    property real small_regular_lineHeight: 17
    property font small_medium: internal.small_medium_metrics.font
    property real small_medium_lineHeight: 17
    property font small_semibold: internal.small_semibold_metrics.font
    property real small_semibold_lineHeight: 17
    property font watermark_main: internal.watermark_main_metrics.font
    property font toast_regular: internal.toast_regular_metrics.font

    QtObject {
        id: internal

        property FontLoaders loaders: FontLoaders {}

        property NoHintingMetrics display_regular_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 83
        }
        property NoHintingMetrics display_regular_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 69
        }
        property NoHintingMetrics display_regular_3_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 57
        }
        property NoHintingMetrics display_medium_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 83
            font.weight: Font.Medium
        }
        property NoHintingMetrics display_medium_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 69
            font.weight: Font.Medium
        }
        property NoHintingMetrics display_medium_3_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 57
            font.weight: Font.Medium
        }
        property NoHintingMetrics display_semibold_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 83
            font.weight: Font.DemiBold
        }
        property NoHintingMetrics display_semibold_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 69
            font.weight: Font.DemiBold
        }
        property NoHintingMetrics display_semibold_3_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 57
            font.weight: Font.DemiBold
        }
        property NoHintingMetrics heading_regular_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 48
        }
        property NoHintingMetrics heading_regular_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 40
            font.letterSpacing: -0.16
        }
        property NoHintingMetrics heading_regular_3_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 33
        }
        property NoHintingMetrics heading_regular_4_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 28
        }
        property NoHintingMetrics heading_regular_5_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 23
        }
        property NoHintingMetrics heading_regular_6_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 19
        }
        property NoHintingMetrics heading_regular_7_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 15
        }
        property NoHintingMetrics heading_medium_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 48
            font.weight: Font.Medium
        }
        property NoHintingMetrics heading_medium_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 40
            font.weight: Font.Medium
            font.letterSpacing: -0.16
        }
        property NoHintingMetrics heading_medium_3_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 33
            font.weight: Font.Medium
        }
        property NoHintingMetrics heading_medium_4_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 28
            font.weight: Font.Medium
        }
        property NoHintingMetrics heading_medium_5_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 23
            font.weight: Font.Medium
        }
        property NoHintingMetrics heading_medium_6_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 19
            font.weight: Font.Medium
        }
        property NoHintingMetrics heading_semibold_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 48
            font.weight: Font.DemiBold
        }
        property NoHintingMetrics heading_semibold_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 40
            font.weight: Font.DemiBold
            font.letterSpacing: -0.16
        }
        property NoHintingMetrics heading_semibold_3_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 33
            font.weight: Font.DemiBold
        }
        property NoHintingMetrics heading_semibold_4_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 28
            font.weight: Font.DemiBold
        }
        property NoHintingMetrics heading_semibold_5_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 23
            font.weight: Font.DemiBold
        }
        property NoHintingMetrics heading_semibold_6_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 19
            font.weight: Font.DemiBold
        }
        property NoHintingMetrics title_regular_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 16
            font.letterSpacing: 0.32
        }
        property NoHintingMetrics title_regular_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 14
            font.letterSpacing: 0.32
        }
        property NoHintingMetrics title_medium_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 16
            font.weight: Font.Medium
            font.letterSpacing: 0.32
        }
        property NoHintingMetrics title_medium_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 14
            font.weight: Font.Medium
            font.letterSpacing: 0.32
        }
        property NoHintingMetrics title_semibold_1_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 16
            font.weight: Font.DemiBold
            font.letterSpacing: 0.32
        }
        property NoHintingMetrics title_semibold_2_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 14
            font.weight: Font.DemiBold
            font.letterSpacing: 0.32
        }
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
        property NoHintingMetrics caption_regular_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 14
            font.letterSpacing: 0.64
        }
        property NoHintingMetrics caption_medium_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 14
            font.weight: Font.Medium
            font.letterSpacing: 0.64
        }
        property NoHintingMetrics caption_semibold_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 14
            font.weight: Font.DemiBold
            font.letterSpacing: 0.64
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
        property NoHintingMetrics small_regular_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_regular.font.family
            font.pixelSize: 12
            font.letterSpacing: 0.32
        }
        property NoHintingMetrics small_medium_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_medium.font.family
            font.pixelSize: 12
            font.weight: Font.Medium
            font.letterSpacing: 0.32
        }
        property NoHintingMetrics small_semibold_metrics: NoHintingMetrics {
            font.family: internal.loaders.primary_semibold.font.family
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.letterSpacing: 0.32
        }
        property NoHintingMetrics watermark_main_metrics: NoHintingMetrics {
            font.family: internal.loaders.secondary_regular.font.family
            font.pixelSize: 52
            font.weight: Font.Bold
            font.letterSpacing: 0.32
        }
        property NoHintingMetrics toast_regular_metrics: NoHintingMetrics {
            font.family: internal.loaders.secondary_regular.font.family
            font.pixelSize: 13
        }
    }
}
