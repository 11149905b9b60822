import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// A month calendar that picks one day or a range of days: the first click picks a day, the second
// extends it to a range towards either side, the next starts again.
ColumnLayout {
    id: calendar

    property date startDate: new Date(NaN)
    property date endDate: new Date(NaN)
    property int currentMonth: new Date().getMonth()
    property int currentYear: new Date().getFullYear()

    function isValidDate(d) {
        return d !== null && d !== undefined && !isNaN(d.getTime());
    }

    function reset() {
        const now = new Date();
        startDate = new Date(now.getFullYear(), now.getMonth(), now.getDate(), 0, 0, 0, 0);
        endDate = new Date(now.getFullYear(), now.getMonth(), now.getDate(), 23, 59, 59, 999);
        currentMonth = now.getMonth();
        currentYear = now.getFullYear();
    }

    function sameDay(a, b) {
        return isValidDate(a) && isValidDate(b) && a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth()
               && a.getDate() === b.getDate();
    }

    function dayNumber(d) {
        return d.getFullYear() * 10000 + d.getMonth() * 100 + d.getDate();
    }

    function isBetween(d) {
        return isValidDate(startDate) && isValidDate(endDate) && dayNumber(d) > dayNumber(startDate)
               && dayNumber(d) < dayNumber(endDate);
    }

    function pick(day) {
        if (isValidDate(startDate) && isValidDate(endDate) && startDate.getTime() !== endDate.getTime()) {
            startDate = day;
            endDate = day;
        } else if (!isValidDate(startDate)) {
            startDate = day;
        } else if (!isValidDate(endDate) || endDate.getTime() === startDate.getTime()) {
            if (startDate.getTime() < day.getTime()) {
                endDate = day;
            } else {
                endDate = startDate;
                startDate = day;
            }
        }
    }

    function previousMonth() {
        if (currentMonth === 0) {
            currentMonth = 11;
            currentYear -= 1;
        } else {
            currentMonth -= 1;
        }
    }

    function nextMonth() {
        if (currentMonth === 11) {
            currentMonth = 0;
            currentYear += 1;
        } else {
            currentMonth += 1;
        }
    }

    anchors.fill: parent
    anchors.margins: 12
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 6

        CVArrowButton {
            objectName: "previousMonthButton"
            arrowType: CVButtons.Arrow.Left
            iconWidth: 7
            iconHeight: 10
            noPadding: true
            colorNormal: Colors.background_light_80
            colorHovered: Colors.background_light_60
            onClicked: calendar.previousMonth()
        }

        Text {
            objectName: "monthTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: Qt.locale("en_US").monthName(calendar.currentMonth, Locale.ShortFormat) + " " + calendar.currentYear
            font: Fonts.text_medium_2
            color: Colors.text_1
        }

        CVArrowButton {
            objectName: "nextMonthButton"
            arrowType: CVButtons.Arrow.Right
            iconWidth: 7
            iconHeight: 10
            noPadding: true
            colorNormal: Colors.background_light_80
            colorHovered: Colors.background_light_60
            onClicked: calendar.nextMonth()
        }
    }

    DayOfWeekRow {
        Layout.fillWidth: true
        Layout.topMargin: 4
        locale: Qt.locale("en_GB") // qmllint disable type
        spacing: 0
        padding: 0
        delegate: Text {
            required property string shortName

            width: 27
            height: 27
            text: shortName
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Fonts.overline_medium
            color: Colors.text_6
        }
    }

    MonthGrid {
        id: grid

        objectName: "monthGrid"
        Layout.topMargin: -3
        Layout.leftMargin: 5
        Layout.preferredWidth: 210
        Layout.preferredHeight: 180
        locale: Qt.locale("en_GB") // qmllint disable type
        month: calendar.currentMonth
        year: calendar.currentYear
        spacing: 0
        padding: 0

        delegate: Item {
            id: cell

            required property int day
            required property int month
            required property int year
            readonly property date cellDate: new Date(year, month, day)
            readonly property bool isStart: calendar.sameDay(cellDate, calendar.startDate)
            readonly property bool isEnd: calendar.sameDay(cellDate, calendar.endDate)
            readonly property bool inRange: calendar.isBetween(cellDate)

            objectName: "day-" + year + "-" + (month + 1) + "-" + day
            width: 30
            height: 30

            Rectangle {
                anchors.fill: parent
                radius: cell.isStart || cell.isEnd ? 6 : 0
                color: cell.isStart || cell.isEnd || cell.inRange ? Colors.text_1 : "transparent"
            }

            // Joins a rounded end of the range to the days between.
            Rectangle {
                visible: cell.isStart || cell.isEnd
                width: 15
                height: 30
                x: cell.isStart ? 15 : 0
                color: Colors.text_1
            }

            Text {
                anchors.centerIn: parent
                text: cell.day
                font: Fonts.text_regular_2
                color: cell.isStart || cell.isEnd || cell.inRange ? "#0E0E0F"
                       : cell.month === calendar.currentMonth ? Colors.text_7 : Colors.background_light_10
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: calendar.pick(cell.cellDate)
            }
        }
    }
}
