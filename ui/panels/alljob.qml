import QtQuick
import Ui

Modal {
    Panel {
        anchors.verticalCenterOffset: 8
        width: 1552; height: 830
        padding: 30

        PostList { foot: 70 }
        Row {
            objectName: "bts"
            anchors { bottom: parent.bottom; right: parent.right; rightMargin: 20 }
            Button { objectName: "backbt"; kind: "secondary" }
        }
    }
}
