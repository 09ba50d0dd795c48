import QtQuick
import Ui

Card {
    width: 176; height: 216
    clickable: true

    Portrait { objectName: "Image"; x: 24; y: 12; width: 128 }
    Button { objectName: "namebt"; kind: "plain"; x: 8; y: 143; width: 160 }
    Caption { objectName: "post"; x: 8; y: 178; width: 160; horizontalAlignment: Text.AlignHCenter }
}
