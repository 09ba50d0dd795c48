import QtQuick
import Ui

// The golden roll of the exam: the top three, then the second and the third class.
Modal {
    component ClassHeading: Item {
        width: parent.width; height: 56
        Rule { anchors { left: parent.left; right: name.left; margins: 24; verticalCenter: parent.verticalCenter } }
        Heading { id: name; objectName: "Text"; anchors.centerIn: parent; color: Theme.goldDark }
        Rule { anchors { left: name.right; right: parent.right; margins: 24; verticalCenter: parent.verticalCenter } }
    }
    component Honour: Column {
        spacing: Theme.smallGap
        Plaque {
            width: 250; height: 50
            Label { objectName: "Text"; anchors { fill: parent; margins: 8 } horizontalAlignment: Text.AlignHCenter; color: Theme.goldLight }
        }
        Column { objectName: "seat" }
    }

    Panel {
        height: 820
        anchors.verticalCenterOffset: 12
        closable: false
        ScrollList {
            objectName: "mask"
            anchors { fill: parent; bottomMargin: 76 }
            Item {
                objectName: "c0"
                width: parent.width; height: podium.height
                Row {
                    id: podium
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 56
                    Honour { objectName: "t2"; topPadding: 24 }
                    Honour { objectName: "t1" }
                    Honour { objectName: "t3"; topPadding: 24 }
                }
            }
            ClassHeading { objectName: "t4" }
            Grid { objectName: "c1"; columns: 5; spacing: 14 }
            ClassHeading { objectName: "t5" }
            Grid { objectName: "c2"; columns: 5; spacing: 14 }
        }
        Caption { objectName: "hint"; anchors { left: parent.left; right: buttons.left; rightMargin: Theme.gap; verticalCenter: buttons.verticalCenter } }
        Row {
            id: buttons
            objectName: "bts"
            anchors { bottom: parent.bottom; right: parent.right }
            Button { objectName: "enterbt" }
        }
    }
}
