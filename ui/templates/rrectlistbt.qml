import QtQuick
import Ui

Button { kind: "secondary"; small: true }
