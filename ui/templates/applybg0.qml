import QtQuick
import Ui

// The petitions of one category.
Column { x: 54; width: parent.width - x; spacing: Theme.smallGap }
