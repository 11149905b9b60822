import QtQuick
import QtQuick.Layouts
import gui

// The record of a library stream's file: name, owner, the two dates and the size.
CVDropdownBase {
    id: streamMetadataDropdown

    property var metadataController: null

    // "MM/dd/yy" in the local time zone; an empty or unreadable time shows nothing.
    function formatDate(text) {
        const date = new Date(text);
        if (!text || isNaN(date.getTime()))
            return "";
        return date.toLocaleDateString(Qt.locale("en_US"), "MM/dd/yy");
    }

    // Powers of 1024 with at most `decimals` decimals and no trailing zeros; a size below zero,
    // which no file has, reads as none.
    function formatBytes(bytes, decimals = 2) {
        const value = Number(bytes);
        if (value === 0 || isNaN(value) || value < 0)
            return "0 Bytes";
        const k = 1024;
        const digits = decimals < 0 ? 0 : decimals;
        const units = ["Bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"];
        const i = Math.floor(Math.log(value) / Math.log(k));
        return parseFloat((value / Math.pow(k, i)).toFixed(digits)) + " " + units[i];
    }

    size: CVDropdownBase.Size.Medium
    theme: CVDropdownBase.Theme.Light
    verticalPadding: 0
    horizontalPadding: 0

    dropdownItem: ColumnLayout {
        spacing: 0

        MetadataText {
            objectName: "fileNameText"
            headerText: qsTr("FILE NAME")
            footerText: streamMetadataDropdown.metadataController ? streamMetadataDropdown.metadataController.fileName : ""
        }

        MetadataText {
            objectName: "fileOwnerText"
            headerText: qsTr("FILE OWNER")
            footerText: streamMetadataDropdown.metadataController ? streamMetadataDropdown.metadataController.fileOwner : ""
        }

        RowLayout {
            id: dates

            spacing: 0

            DateText {
                objectName: "createdText"
                headerText: qsTr("CREATED")
                footerText: streamMetadataDropdown.formatDate(streamMetadataDropdown.metadataController
                                                              ? streamMetadataDropdown.metadataController.created : "")
            }

            DateText {
                objectName: "modifiedText"
                headerText: qsTr("MODIFIED")
                footerText: streamMetadataDropdown.formatDate(streamMetadataDropdown.metadataController
                                                              ? streamMetadataDropdown.metadataController.modified : "")
            }
        }

        MetadataText {
            objectName: "sizeText"
            headerText: qsTr("SIZE")
            footerText: streamMetadataDropdown.formatBytes(streamMetadataDropdown.metadataController
                                                           ? streamMetadataDropdown.metadataController.size : 0)
        }
    }

    // The dates set the width that the longer values are cut at.
    component DateText: CVInactiveText {
        type: CVInactiveText.Type.ValueText
        headerTextFont: Fonts.overline_semibold
        footerTextFont: Fonts.small_regular
    }

    component MetadataText: DateText {
        maxLength: dates.implicitWidth
    }
}
