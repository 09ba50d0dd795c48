import QtQuick
import Ui

HistoryRow { label.font.pixelSize: Theme.smallSize }
