import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The open-source components this build links, the licence of each and where its source is; Qt's
// entry names the release the program runs on. Every link opens in the system's browser. The entries
// are more than a page of the about window holds: the page scrolls, by wheel, drag or its bar.
Flickable {
    id: licenses

    objectName: "licenses"
    clip: true
    contentWidth: width
    contentHeight: entries.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: CVScrollBar {
        id: scrollBar
        objectName: "licensesScrollBar"
        frame: licenses
        isScrollBarNeeded: licenses.contentHeight > licenses.height
    }

    WheelHandler {
        onWheel: (event) => {
            scrollBar.scrollElements(event);
            event.accepted = true;
        }
    }

    component LicenseTitle: Text {
        font: Fonts.text_semibold_2
        color: Colors.text_1
    }

    component LicenseBody: Text {
        Layout.fillWidth: true
        clip: true
        font: Fonts.text_medium_2
        color: Colors.text_6
        linkColor: Colors.text_1
        wrapMode: Text.WordWrap
        textFormat: Text.StyledText
        lineHeight: 1.25
        lineHeightMode: Text.ProportionalHeight
        rightPadding: 14
        onLinkActivated: (link) => Qt.openUrlExternally(link)

        HoverHandler {
            enabled: parent.hoveredLink !== ""
            cursorShape: Qt.PointingHandCursor
        }
    }

    LinkedLibraries {
        id: linked
    }

    ColumnLayout {
        id: entries

        width: licenses.width

        LicenseTitle {
            text: "Qt " + linked.qtVersion
        }
        LicenseBody {
            objectName: "qtLicense"
            text: "This software uses libraries from <a href=\"https://www.qt.io/\"><u>Qt</u></a> " + linked.qtVersion
                  + " licensed under the <a href=\"https://www.gnu.org/licenses/lgpl-3.0.html\"><u>LGPLv3</u></a>. "
                  + "Source code can be downloaded <a href=\"" + linked.qtSourceUrl + "\"><u>here</u></a>."
        }
        LicenseTitle {
            Layout.topMargin: 10
            text: "FFmpeg"
        }
        LicenseBody {
            objectName: "ffmpegLicense"
            text: "This software uses code of <a href=\"https://ffmpeg.org/\"><u>FFmpeg</u></a> (libavformat, libavcodec, "
                  + "libavutil, libswscale, libswresample) licensed under the "
                  + "<a href=\"https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html\"><u>LGPLv2.1</u></a>, linked "
                  + "dynamically and unmodified. Its source code can be downloaded "
                  + "<a href=\"https://ffmpeg.org/download.html\"><u>here</u></a>."
        }
        LicenseTitle {
            Layout.topMargin: 10
            text: "XCB"
        }
        LicenseBody {
            objectName: "xcbLicense"
            text: "This software uses the X protocol C-language binding <a href=\"https://xcb.freedesktop.org/\"><u>XCB</u></a> "
                  + "licensed under the <a href=\"https://gitlab.freedesktop.org/xorg/lib/libxcb/-/blob/master/COPYING\">"
                  + "<u>X11 (MIT) License</u></a>."
        }
        LicenseTitle {
            Layout.topMargin: 10
            text: "GStreamer"
        }
        LicenseBody {
            objectName: "gstreamerLicense"
            text: "This software uses <a href=\"https://gstreamer.freedesktop.org/\"><u>GStreamer</u></a> and its WebRTC, "
                  + "SDP, RTP, video, audio and app libraries, licensed under the "
                  + "<a href=\"https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html\"><u>LGPLv2.1</u></a>, linked "
                  + "dynamically and unmodified. Its source code can be downloaded "
                  + "<a href=\"https://gstreamer.freedesktop.org/src/\"><u>here</u></a>."
        }
        LicenseTitle {
            Layout.topMargin: 10
            text: "PulseAudio"
        }
        LicenseBody {
            objectName: "pulseaudioLicense"
            text: "This software uses the <a href=\"https://www.freedesktop.org/wiki/Software/PulseAudio/\"><u>PulseAudio</u></a> "
                  + "client library licensed under the "
                  + "<a href=\"https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html\"><u>LGPLv2.1</u></a>, linked "
                  + "dynamically and unmodified. Its source code can be downloaded "
                  + "<a href=\"https://www.freedesktop.org/software/pulseaudio/releases/\"><u>here</u></a>."
        }
        LicenseTitle {
            Layout.topMargin: 10
            text: "Vulkan loader"
        }
        LicenseBody {
            objectName: "vulkanLicense"
            text: "This software uses the <a href=\"https://github.com/KhronosGroup/Vulkan-Loader\"><u>Vulkan loader</u></a> "
                  + "licensed under the <a href=\"https://www.apache.org/licenses/LICENSE-2.0\"><u>Apache License 2.0</u></a>."
        }
        LicenseTitle {
            Layout.topMargin: 10
            text: "JSON for Modern C++"
        }
        LicenseBody {
            objectName: "jsonLicense"
            text: "This software uses <a href=\"https://github.com/nlohmann/json\"><u>JSON for Modern C++</u></a> "
                  + "licensed under the <a href=\"https://opensource.org/license/mit\"><u>MIT License</u></a>."
        }
        LicenseTitle {
            Layout.topMargin: 10
            text: "CLI11"
        }
        LicenseBody {
            objectName: "cli11License"
            text: "This software uses <a href=\"https://github.com/CLIUtils/CLI11\"><u>CLI11</u></a> licensed under the "
                  + "<a href=\"https://github.com/CLIUtils/CLI11/blob/main/LICENSE\"><u>BSD 3-Clause License</u></a>."
        }
        LicenseTitle {
            Layout.topMargin: 10
            text: "Fonts and icons"
        }
        LicenseBody {
            objectName: "fontsLicense"
            text: "The <a href=\"https://rsms.me/inter/\"><u>Inter</u></a> font is licensed under the "
                  + "<a href=\"https://openfontlicense.org/\"><u>SIL Open Font License 1.1</u></a>; "
                  + "<a href=\"https://fonts.google.com/specimen/Roboto\"><u>Roboto</u></a> and "
                  + "<a href=\"https://www.jetbrains.com/lp/mono/\"><u>JetBrains Mono</u></a> under the "
                  + "<a href=\"https://www.apache.org/licenses/LICENSE-2.0\"><u>Apache License 2.0</u></a>; the "
                  + "<a href=\"https://tabler.io/icons\"><u>Tabler Icons</u></a> under the "
                  + "<a href=\"https://opensource.org/license/mit\"><u>MIT License</u></a>."
        }
    }
}
