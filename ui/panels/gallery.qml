import QtQuick
import QtQuick.Layouts
import Ui

// Every control on one sheet, for developers: `playtest gallery FILE.png`.
Modal {
    id: root

    Panel {
        RowLayout {
            anchors.fill: parent
            spacing: Theme.padding

            Column {
                Layout.preferredWidth: 540
                Layout.fillHeight: true
                spacing: Theme.gap

                Heading { objectName: "heading" }
                Paragraph { objectName: "story"; width: parent.width }
                Rule { width: parent.width }
                Row {
                    spacing: Theme.gap
                    Button { objectName: "yesbt"; Badge { objectName: "Image" } }
                    Button { objectName: "nobt"; kind: "secondary" }
                    Button { objectName: "lockedbt"; interactable: false }
                }
                Row {
                    spacing: Theme.gap
                    Button { objectName: "menubt"; kind: "lacquer"; Badge { text: "12" } }
                    Button { objectName: "smallbt"; small: true; y: 7 }
                    IconButton { objectName: "addbt"; sprite: "icons/plus" }
                    IconButton { objectName: "helpbt"; kind: "lacquer"; sprite: "icons/help" }
                }
                Row {
                    spacing: Theme.gap
                    Field { objectName: "field" }
                    Toggle { objectName: "toggle" }
                }
                Slider { objectName: "slider"; width: parent.width; to: 100; step: 1 }
                Row {
                    spacing: Theme.gap
                    Meter { objectName: "meter"; y: 9; width: 300 }
                    Caption { objectName: "amount"; width: 44; height: 34 }
                    Repeater {
                        model: ["heart", "star", "coin", "jade"]
                        Sprite { sprite: "icons/" + modelData }
                    }
                }
                Row {
                    spacing: Theme.smallGap
                    Chip { objectName: "chip0" }
                    Chip { objectName: "chip1"; tint: Theme.jade }
                    Chip { objectName: "chip2"; tint: Theme.rose }
                }
                ScrollText { objectName: "long"; width: parent.width; height: 72 }
            }
            ColumnLayout {
                spacing: Theme.gap

                Row {
                    spacing: Theme.smallGap
                    Tab { objectName: "tab0"; selected: true }
                    Tab { objectName: "tab1" }
                    Tab { objectName: "tab2" }
                }
                ScrollGrid { objectName: "cards"; Layout.fillWidth: true; Layout.preferredHeight: 380; spacing: 8 }
                Well {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    ScrollList { objectName: "rows"; anchors { fill: parent; margins: Theme.smallGap } }
                }
            }
        }
    }
    NumberAnimation { objectName: "fade"; target: root; property: "opacity"; from: 1; to: 0; duration: 1000 }
}
