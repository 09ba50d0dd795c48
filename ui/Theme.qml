pragma Singleton
import QtQuick

// Ink and lacquer: warm paper, dark ink, vermilion for what can be pressed, thin gold rules, jade for gain.
QtObject {
    readonly property color paper: "#f2e7cf"
    readonly property color paperLight: "#fbf5e5"
    readonly property color paperShade: "#e5d5b2"
    readonly property color paperEdge: "#c9b388"
    readonly property color ink: "#2a211b"
    readonly property color inkSoft: "#695845"
    readonly property color inkFaint: "#857560"
    readonly property color vermilion: "#b5371f"
    readonly property color vermilionLight: "#cd4c2f"
    readonly property color vermilionDark: "#842415"
    readonly property color lacquer: "#2a1512"
    readonly property color lacquerLight: "#48221b"
    readonly property color gold: "#c59d4c"
    readonly property color goldLight: "#eed9a0"
    readonly property color goldDark: "#8a6420"
    readonly property color jade: "#2a7255"
    readonly property color jadeLight: "#8fcfae"
    readonly property color indigo: "#2f4f7a"
    readonly property color rose: "#b8456a"
    readonly property color night: "#120b0a"
    readonly property color scrim: "#a6140c09"
    readonly property color shadow: "#30200f05"

    // A thin line; a whole pixel would vanish where the stage is drawn smaller, as at 1280 × 720.
    readonly property real hairline: 1.25

    readonly property string font: "LXGW WenKai"
    readonly property int tinySize: 18
    readonly property int smallSize: 22
    readonly property int bodySize: 26
    readonly property int headingSize: 32
    readonly property int displaySize: 52
    readonly property int lineHeight: 36

    readonly property int smallGap: 8
    readonly property int gap: 16
    readonly property int padding: 36
    readonly property int radius: 5
    readonly property int buttonHeight: 60
    readonly property int smallButtonHeight: 46

    // A panel's `z`. Within a layer, the panel that was shown last is on top.
    readonly property int backdropLayer: 0
    readonly property int mainLayer: 10    // menus and the top bar
    readonly property int screenLayer: 20  // screens and dialogs, since either may open the other
    readonly property int tutorialLayer: 30
    readonly property int tipLayer: 40
    readonly property int noticeLayer: 50
    readonly property int curtainLayer: 60 // transitions, loading, the touch effect

    readonly property int quick: 90
    readonly property int entrance: 160
}
