import QtQuick
import Ui

PersonCard {}
