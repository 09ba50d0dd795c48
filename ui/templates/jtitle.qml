import QtQuick
import Ui

// The heading of a department, province or army on the chart, as wide as `span` posts.
Rectangle {
    property int span: 1
    property string branch: "centre"

    width: 250 * span - 8; height: 60
    radius: Theme.radius
    color: ({ centre: Theme.lacquerLight, ministry: "#2c4261", province: "#2b5545", army: Theme.vermilionDark })[branch]

    Caption { objectName: "Text"; x: 10; y: 2; width: parent.width - 52; height: 28; color: Theme.goldLight; font.bold: true }
    Caption { objectName: "figures"; x: 10; y: 30; width: parent.width - 20; height: 22; color: Theme.paper; font.pixelSize: 17; minimumPixelSize: 12 }
    Pressable {
        objectName: "helpbt"
        x: parent.width - width; width: 44; height: 44
        cursorShape: Qt.PointingHandCursor
        Sprite { x: 16; y: 7; width: 20; height: 20; sprite: "icons/help"; opacity: parent.down ? 0.4 : 0.8 }
    }
}
