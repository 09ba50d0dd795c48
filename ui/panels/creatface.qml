import QtQuick
import Ui

// The cast editor's face editor. It leaves the person list free.
Item {
    anchors.fill: parent
    z: Theme.screenLayer

    component FormRow: Item {
        width: 340; height: 62
        Caption { objectName: "label"; width: 116; height: parent.height; color: Theme.inkSoft }
    }
    component PartRow: FormRow {
        IconButton { objectName: "lbt"; x: 124; y: 6; implicitWidth: 50; sprite: "icons/left" }
        Label { objectName: "Text"; x: 180; width: 104; height: parent.height; horizontalAlignment: Text.AlignHCenter }
        IconButton { objectName: "rbt"; x: 290; y: 6; implicitWidth: 50; sprite: "icons/right" }
    }
    component SliderRow: FormRow {
        property alias to: slider.to
        Slider { id: slider; objectName: "Slider"; x: 124; y: 7; width: 216; to: 250 }
    }

    Item {
        objectName: "content"
        x: 340; y: 94; width: 1222; height: 672
        Sheet { anchors.fill: parent }
        Heading { objectName: "title"; x: 48; y: 36; width: 1100; height: 48; color: Theme.vermilionDark }
        Portrait { objectName: "faceCamera0"; x: 44; y: 100; width: 376 }
        Button { objectName: "enterbt"; x: 112; y: 530; width: 240 }
        Well { x: 440; y: 100; width: 368; height: 528 }
        Column {
            x: 454; y: 116
            Column {
                objectName: "bg2"
                PartRow { objectName: "face0" }
                SliderRow { objectName: "face02" }
                SliderRow { objectName: "face03"; to: 150 }
            }
            Column {
                objectName: "bg3"
                PartRow { objectName: "face0" }
                SliderRow { objectName: "face01"; to: 359 }
                SliderRow { objectName: "face02" }
                SliderRow { objectName: "face03" }
            }
            Column { objectName: "bg4"; PartRow { objectName: "face0" } }
        }
        Well { x: 818; y: 100; width: 368; height: 528 }
        Column {
            x: 832; y: 116
            Column { objectName: "bg5"; PartRow { objectName: "face0" } }
            Column {
                objectName: "bg6"
                PartRow { objectName: "face0" }
                PartRow { objectName: "face1" }
                SliderRow { objectName: "face01"; to: 359 }
                SliderRow { objectName: "face02" }
                SliderRow { objectName: "face03" }
            }
        }
    }
}
