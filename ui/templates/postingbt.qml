import QtQuick
import Ui

Button { kind: "secondary"; width: 220 }
