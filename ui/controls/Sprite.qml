import QtQuick
import Ui

// A picture by sprite name. SVG is drawn for the size at which it appears on the display.
Item {
    id: root
    property string sprite
    property int revision: 0  // above 0 for published pixels
    property alias fillMode: image.fillMode
    property alias mirror: image.mirror

    implicitWidth: 32
    implicitHeight: 32

    Image {
        id: image
        // A display keeps shipped sprites while hidden, to show them again at once; published pixels, such as
        // portraits, are let go, so that a hidden panel may pack its own, and are read again in a moment.
        readonly property bool wanted: display.painting && (root.visible || (!display.headless && root.revision === 0))
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        cache: root.revision === 0
        mipmap: root.revision > 0  // published pixels may be shown far smaller than they are
        sourceSize: root.revision > 0 ? Qt.size(0, 0)
                                      : Qt.size(Math.ceil(root.width * display.density), Math.ceil(root.height * display.density))
        source: wanted && root.sprite && root.width > 0 && root.height > 0
                ? "image://sprite/" + root.sprite + "?" + root.revision : ""
    }
}
