import QtQuick
import Ui

Modal {
    // Who is picked. A pick that can be pressed is dropped by the press.
    component Pick: Card {
        id: pick
        property bool filled: false

        width: 372; height: 296
        opacity: 1

        Plaque {
            x: 8; y: 8; width: parent.width - 16; height: 48
            Caption { objectName: "role"; anchors.centerIn: parent; color: Theme.goldLight }
            Sprite { visible: pick.clickable && pick.filled; x: parent.width - 40; y: 13; width: 22; height: 22; sprite: "icons/close" }
        }
        Portrait { objectName: "Image"; visible: pick.filled; x: 18; y: 66; width: 116 }
        Heading {
            objectName: "Text"
            x: pick.filled ? 146 : 18; y: 66; width: parent.width - x - 18; height: pick.filled ? 116 : 210
            horizontalAlignment: pick.filled ? Text.AlignLeft : Text.AlignHCenter
            color: pick.filled ? Theme.ink : Theme.inkFaint
        }
        Caption { objectName: "about"; x: 18; y: 188; width: parent.width - 36; height: 100; fontSizeMode: Text.Fit; lineHeight: 1.15 }
    }

    // Of the size and place of the all-posts list and the person screen, which it opens over, so that its close
    // button hides theirs.
    Panel {
        anchors.verticalCenterOffset: 8
        width: 1552; height: 830

        Column {
            spacing: Theme.gap
            Pick { objectName: "img0" }
            Pick { objectName: "bt0"; clickable: true }
            Pick { objectName: "bt1"; clickable: true }
        }
        Row {
            objectName: "bts"
            anchors.bottom: parent.bottom
            Button { objectName: "backbt"; width: 372 }
        }
        Well {
            anchors { fill: parent; leftMargin: 388; topMargin: 60 }
            Label { objectName: "hint"; anchors.centerIn: parent; color: Theme.inkSoft }
        }
        Item { objectName: "content"; anchors { fill: parent; leftMargin: 388 } }
    }
}
