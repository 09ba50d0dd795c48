import QtQuick
import Ui

// The line between two tiers of a department.
Rule { x: 200; width: 720; height: 24 }
