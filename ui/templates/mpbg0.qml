import QtQuick
import Ui

// The persons of one page.
Column { width: parent.width; spacing: Theme.smallGap }
