import QtQuick
import Ui

// The departments as tabs, and beside them the posts of the open one. `head` and `foot` leave room around the posts.
Item {
    id: root
    property real head: 0
    property real foot: 0

    anchors.fill: parent

    Column { objectName: "departments"; property int current: 1; width: 316; spacing: 4 }
    Well {
        anchors { fill: parent; leftMargin: 330; topMargin: root.head; bottomMargin: root.foot }
        Scroll {
            anchors { fill: parent; margins: 10; rightMargin: 4 }
            contentHeight: posts.height + 4
            Item { id: posts; objectName: "content"; width: 1120 }
        }
    }
}
