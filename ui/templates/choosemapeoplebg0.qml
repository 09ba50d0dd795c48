import QtQuick
import Ui

// One page of the person chooser.
ScrollGrid { x: 8; y: 68; width: parent.width - 10; height: 652 }
