import QtQuick

Item {
    Rectangle {
