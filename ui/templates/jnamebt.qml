import QtQuick
import Ui

// A holder in one seat of a post.
Holder {
    property int seat: 0
    readonly property int span: parent.span ?? 1

    x: 282 * (seat % span); y: 54 * Math.floor(seat / span)
    height: 50
}
