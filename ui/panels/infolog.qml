import QtQuick
import Ui

// A person's life, a year to the page; the ruler's, a month.
Modal {
    Panel {
        width: 1520; height: 830
        anchors.verticalCenterOffset: 6
        padding: 0
        closeName: "backbt"

        Plaque {
            objectName: "line"
            x: 24; y: 24; width: 300; height: 782
            Portrait { objectName: "Image"; x: 24; y: 24; width: 252 }
            Heading { objectName: "title"; x: 24; y: 286; width: 252; height: 60; horizontalAlignment: Text.AlignHCenter; font.pixelSize: 40; color: Theme.goldLight }
            Caption { objectName: "station"; x: 24; y: 346; width: 252; height: 36; horizontalAlignment: Text.AlignHCenter; color: Theme.paperShade }
            Rule { x: 30; y: 394; width: 240 }
            Row {
                x: 60; y: 520; opacity: 0.4
                Sprite { width: 90; height: 60; sprite: "ornaments/cloud"; mirror: true }
                Sprite { width: 90; height: 60; sprite: "ornaments/cloud" }
            }
        }
        Button { objectName: "lobt"; kind: "lacquer"; x: 48; y: 722; width: 252 }
        IconButton { objectName: "prebt"; x: 610; y: 38; sprite: "icons/left" }
        Heading { objectName: "pagetext"; x: 680; y: 38; width: 480; height: 56; horizontalAlignment: Text.AlignHCenter }
        IconButton { objectName: "nextbt"; x: 1174; y: 38; sprite: "icons/right" }
        Rule { x: 360; y: 108; width: 1120 }
        ScrollList { objectName: "rect"; x: 360; y: 134; width: 1130; height: 660 }
    }
}
