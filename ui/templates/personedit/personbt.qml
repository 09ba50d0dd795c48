import QtQuick
import Ui

// A child, a pupil or a tag in the form.
Button { kind: "secondary"; small: true; height: 40 }
