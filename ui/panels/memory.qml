import QtQuick
import Ui

// An archived dynasty: its rulers, the annals of one of them, and the people of her reign.
Modal {
    component ColumnTitle: Item {
        height: 54
        Heading { objectName: "Text"; x: 4; width: 300; height: 46; color: Theme.vermilionDark }
        Rule { anchors.bottom: parent.bottom; width: parent.width }
    }

    ArchiveBackdrop {}
    Panel {
        width: 1540; height: 820
        closable: false

        ColumnTitle { objectName: "title0"; width: 360 }
        ScrollList { objectName: "lrect"; y: 66; width: 380; height: parent.height - y - 76 }
        Row {
            objectName: "bts"
            anchors.bottom: parent.bottom
            Button { objectName: "backbt"; kind: "secondary"; width: 360 }
        }

        ColumnTitle {
            objectName: "title1"
            x: 396; width: 560
            Button { objectName: "bt"; anchors.right: parent.right; y: -2; small: true; kind: "secondary" }
        }
        ScrollList { objectName: "crect"; x: 396; y: 66; width: 580; height: parent.height - y }

        ColumnTitle { objectName: "title2"; x: 992; width: 456 }
        ScrollList { objectName: "rrect"; x: 992; y: 66; width: 476; height: parent.height - y }
    }
}
