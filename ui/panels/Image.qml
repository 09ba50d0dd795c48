import QtQuick
import Ui

// The season, behind everything.
Scenery {}
