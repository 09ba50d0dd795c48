import QtQuick
import Ui

// The date over a month's happenings.
Item {
    width: parent.width
    height: 64

    Rule { anchors { right: date.left; rightMargin: 28; verticalCenter: date.verticalCenter } width: 220 }
    Heading { id: date; objectName: "Text"; anchors.centerIn: parent }
    Rule { anchors { left: date.right; leftMargin: 28; verticalCenter: date.verticalCenter } width: 220 }
}
