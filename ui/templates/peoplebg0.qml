import QtQuick
import Ui

// The cards of one group of the people list.
Flow { x: 10; width: parent.width - x; spacing: 12 }
