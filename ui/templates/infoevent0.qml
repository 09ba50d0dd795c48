import QtQuick
import Ui

HistoryRow {}
