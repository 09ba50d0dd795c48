import QtQuick
import Ui

// The place where the ruler is.
Scenery { z: Theme.backdropLayer + 1 }
