pragma Singleton
import QtQuick

// The one source of colour of the client. Eight-digit values are #AARRGGBB, alpha first. Tokens are
// constants: nothing here depends on the screen, a theme or a setting.
QtObject {
    id: root

    // Background ramps: #0F0F0F (dark) and #F9FAFB (light) at the opacity in the name, alpha first.
    property color background_dark_100: "#ff0f0f0f"
    property color background_dark_80: "#cc0f0f0f"
    property color background_dark_60: "#990f0f0f"
    property color background_dark_40: "#660f0f0f"
    property color background_dark_20: "#330f0f0f"
    property color background_light_100: "#fff9fafb"
    property color background_light_80: "#ccf9fafb"
    property color background_light_60: "#99f9fafb"
    property color background_light_40: "#66f9fafb"
    property color background_light_20: "#33f9fafb"
    property color background_light_10: "#1af9fafb"
    property color background_light_5: "#0df9fafb"

    // Opaque theme surfaces, each with its stroke: raised surfaces use these instead of the elevation effect.
    property color background_theme_light: "#1F1F1F"
    property color background_theme_light_stroke: "#2B2B2B"
    property color background_theme_med: "#181818"
    property color background_theme_med_stroke: "#282828"
    property color background_theme_dark: "#0F0F0F"
    property color background_theme_dark_stroke: "#1B1B1B"

    // text_2 … text_5 fade #0F0F0F out; text_6 … text_10 bring white up.
    property color text_1: "#ffffffff"
    property color text_2: "#ff0f0f0f"
    property color text_3: "#cc0f0f0f"
    property color text_4: "#990f0f0f"
    property color text_5: "#800f0f0f"
    property color text_6: "#66ffffff"
    property color text_7: "#80ffffff"
    property color text_8: "#99ffffff"
    property color text_9: "#b3ffffff"
    property color text_10: "#ccffffff"
    property color text_disabled: "#484848"
    property color text_disabled_1: "#7f7f7f"
    property color transparent: "#00000000"
    property color display_background: "#F10f0f0f"
    property color comboBox_background: "#252525"
    property color comboBox_hover: "#363635"

    // Toasts: an error toast is red and a warning amber, like the system ramps below.
    property color toast_error: "#DC2626"
    property color toast_warning: "#D97706"
    property color toast_success: "#059669"
    property color toast_info: "#2563EB"

    // System ramps, step 1 darkest: warning is the red ramp and error the amber one.
    property color system_warning_1: "#7F1D1D"
    property color system_warning_2: "#991B1B"
    property color system_warning_3: "#B91C1C"
    property color system_warning_4: "#DC2626"
    property color system_warning_5: "#EF4444"
    property color system_warning_6: "#F87171"
    property color system_warning_7: "#FCA5A5"
    property color system_warning_8: "#FECACA"
    property color system_warning_9: "#FEE2E2"
    property color system_warning_10: "#FEF2F2"
    property color system_error_1: "#78350F"
    property color system_error_2: "#92400E"
    property color system_error_3: "#B45309"
    property color system_error_4: "#D97706"
    property color system_error_5: "#F59E0B"
    property color system_error_6: "#FBBF24"
    property color system_error_7: "#FCD34D"
    property color system_error_8: "#FDE68A"
    property color system_error_9: "#FEF3C7"
    property color system_error_10: "#FFFBEB"
    property color system_success_1: "#064E3B"
    property color system_success_2: "#065F46"
    property color system_success_3: "#047857"
    property color system_success_4: "#059669"
    property color system_success_5: "#10B981"
    property color system_success_6: "#34D399"
    property color system_success_7: "#6EE7B7"
    property color system_success_8: "#A7F3D0"
    property color system_success_9: "#D1FAE5"
    property color system_success_10: "#ECFDF5"
    property color system_info_1: "#1E3A8A"
    property color system_info_2: "#1E40AF"
    property color system_info_3: "#1D4ED8"
    property color system_info_4: "#2563EB"
    property color system_info_5: "#3B82F6"
    property color system_info_6: "#60A5FA"
    property color system_info_7: "#93C5FD"
    property color system_info_8: "#BFDBFE"
    property color system_info_9: "#DBEAFE"
    property color system_info_10: "#EFF6FF"

    property color gradient_1_color_1: "#3137A8"
    property color gradient_1_color_2: "#FFCDB9"
    property color gradient_2_color_1: "#3137A8"
    property color gradient_2_color_2: "#2FC3FC"
    property color gradient_3_color_1: "#ED61CB"
    property color gradient_3_color_2: "#00ABF7"
    property color gradient_4_color_1: "#CAB6FF"
    property color gradient_4_color_2: "#9C8CFF"
    property color gradient_5_color_1: "#E3675D"
    property color gradient_5_color_2: "#FFEDA1"
    property color gradient_6_color_1: "#005EB4"
    property color gradient_6_color_2: "#ABEA83"
    property color gradient_7_color_1: "#AA30A1"
    property color gradient_7_color_2: "#FFC2E0"
    property color gradient_8_color_1: "#BE4241"
    property color gradient_8_color_2: "#FFCAB1"

    // Stop positions outside 0..1 are the design's own and are passed on unclamped.
    property Gradient gradient_1: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0.072; color: root.gradient_1_color_1 }
        GradientStop { position: 1.032; color: root.gradient_1_color_2 }
    }
    property Gradient gradient_2: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: -0.116; color: root.gradient_2_color_1 }
        GradientStop { position: 1.0; color: root.gradient_2_color_2 }
    }
    property Gradient gradient_3: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: -0.116; color: root.gradient_3_color_1 }
        GradientStop { position: 1.165; color: root.gradient_3_color_2 }
    }
    property Gradient gradient_4: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: -0.059; color: root.gradient_4_color_1 }
        GradientStop { position: 1.192; color: root.gradient_4_color_2 }
    }
    property Gradient gradient_5: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: -0.084; color: root.gradient_5_color_1 }
        GradientStop { position: 1.126; color: root.gradient_5_color_2 }
    }
    property Gradient gradient_6: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: -0.116; color: root.gradient_6_color_1 }
        GradientStop { position: 1.0; color: root.gradient_6_color_2 }
    }
    property Gradient gradient_7: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: -0.116; color: root.gradient_7_color_1 }
        GradientStop { position: 1.148; color: root.gradient_7_color_2 }
    }
    property Gradient gradient_8: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: -0.048; color: root.gradient_8_color_1 }
        GradientStop { position: 0.938; color: root.gradient_8_color_2 }
    }
}
