import QtQuick
import Ui

// Persons standing behind a balustrade, before the backdrop of a palace place or a party.
Item {
    anchors.fill: parent
    z: Theme.mainLayer - 1

    Rectangle {
        visible: view.visible
        y: 712; width: parent.width; height: parent.height - y
        gradient: Gradient {
            GradientStop { position: 0; color: "#f048221b" }
            GradientStop { position: 1; color: "#f0180c0a" }
        }
        Rectangle { width: parent.width; height: 3; color: Theme.gold }
        Rectangle { y: 7; width: parent.width; height: Theme.hairline; color: Theme.gold; opacity: 0.4 }
    }
    Scroll {
        id: view
        objectName: "rrect"
        y: 100; width: parent.width; height: 726
        Row { objectName: "content"; x: (view.width - width) / 2 }
    }
    Item {
        objectName: "bts"
        anchors.fill: parent
        Plaque {
            objectName: "posimg"
            visible: view.visible
            x: 28; y: 828; width: 380; height: 60
            Label {
                objectName: "Text"
                anchors { fill: parent; leftMargin: 20; rightMargin: 20 }
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.headingSize
                color: Theme.goldLight
            }
        }
        Row {
            visible: view.visible
            anchors.horizontalCenter: parent.horizontalCenter
            y: 830
            spacing: 40
            Button { objectName: "bt0"; kind: "secondary"; width: 220; height: 56 }
            Button { objectName: "bt1"; width: 220; height: 56 }
        }
    }
}
