import QtQuick
import Ui

// The founder's names on the left, her likeness in the middle, her features on the right.
Modal {
    color: "#66140c09"

    component FormRow: Item {
        width: 400; height: 62
        Label { objectName: "label"; width: 142; height: parent.height; color: Theme.inkSoft }
    }
    component NameRow: FormRow {
        height: 72
        Field { objectName: "InputField"; x: 150; y: 8; width: 250 }
    }
    component ArrowRow: FormRow {
        IconButton { objectName: "lbt"; x: 150; y: 5; implicitWidth: 52; sprite: "icons/left" }
        IconButton { objectName: "rbt"; x: 348; y: 5; implicitWidth: 52; sprite: "icons/right" }
    }
    component PartRow: ArrowRow {
        Label { objectName: "Text"; x: 210; width: 130; height: parent.height; horizontalAlignment: Text.AlignHCenter }
    }
    component ColourRow: ArrowRow {
        Rectangle {
            objectName: "Image"
            property int red
            property int green
            property int blue
            x: 232; y: 14; width: 86; height: 34
            radius: 17
            color: Qt.rgba(red / 255, green / 255, blue / 255, 1)
            border { color: Theme.goldDark; width: 2 }
        }
    }
    component SliderRow: FormRow {
        property alias from: slider.from
        property alias to: slider.to
        property alias track: slider.trackGradient
        height: 58
        Slider { id: slider; objectName: "Slider"; x: 150; y: 5; width: 250 }
    }

    Item {
        objectName: "content"
        anchors { centerIn: parent; verticalCenterOffset: 10 }
        width: 1460; height: 810

        Panel { objectName: "bg0"; width: parent.width; height: parent.height; closable: false }

        Well { x: 40; y: 64; width: 448; height: 706 }
        Column {
            x: 64; y: 96
            spacing: 28
            Column {
                objectName: "bg1"
                NameRow { objectName: "input0" }
                NameRow { objectName: "input1" }
                FormRow {
                    objectName: "text2"
                    height: 72
                    Button { objectName: "mbt"; kind: "secondary"; x: 150; y: 8; width: 80; height: 56 }
                    Label { objectName: "text0"; x: 230; width: 45; height: 72; horizontalAlignment: Text.AlignHCenter }
                    Button { objectName: "dbt"; kind: "secondary"; x: 275; y: 8; width: 80; height: 56 }
                    Label { objectName: "text1"; x: 355; width: 45; height: 72; horizontalAlignment: Text.AlignHCenter }
                }
                Label { objectName: "text0"; width: 400; height: 64; color: Theme.inkSoft }
            }
            Rule { width: 400 }
            Column {
                objectName: "bg7"
                NameRow { objectName: "text0" }
                NameRow { objectName: "text1" }
            }
            Paragraph { objectName: "namehint"; width: 400; font.pixelSize: Theme.smallSize; color: Theme.inkSoft }
        }

        Portrait { objectName: "faceCamera1"; x: 520; y: 84; width: 420 }
        Rule { x: 580; y: 528; width: 300 }
        Paragraph { objectName: "motto"; x: 520; y: 560; width: 420; horizontalAlignment: Text.AlignHCenter; color: Theme.vermilionDark }
        Button { objectName: "enterbt"; x: 600; y: 690; width: 260; height: 68 }

        Well { x: 972; y: 64; width: 448; height: 706 }
        Column {
            x: 996; y: 82
            Column { objectName: "bg2"; PartRow { objectName: "face0" } ColourRow { objectName: "face1" } }
            Column { objectName: "bg3"; PartRow { objectName: "face2" } ColourRow { objectName: "face3" } }
            Column { objectName: "bg4"; PartRow { objectName: "face4" } }
            Column { objectName: "bg5"; PartRow { objectName: "face5" } }
            Column {
                objectName: "bg6"
                PartRow { objectName: "face6" }
                PartRow { objectName: "face8" }
                SliderRow {
                    objectName: "face7"
                    to: 359
                    track: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#a8483c" }
                        GradientStop { position: 0.17; color: "#a8a03c" }
                        GradientStop { position: 0.33; color: "#3ca848" }
                        GradientStop { position: 0.5; color: "#3ca0a8" }
                        GradientStop { position: 0.67; color: "#483ca8" }
                        GradientStop { position: 0.83; color: "#a83ca0" }
                        GradientStop { position: 1; color: "#a8483c" }
                    }
                }
                SliderRow { objectName: "face9"; to: 300 }
                SliderRow {
                    objectName: "face10"
                    from: 20; to: 210
                    track: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Theme.night }
                        GradientStop { position: 1; color: Theme.paperLight }
                    }
                }
            }
        }
    }
}
