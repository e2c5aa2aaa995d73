import QtQuick
import Voxquill

// Reads the pill model the way its views will: through properties and their change signals.
Item {
    required property PillState pill

    readonly property string phase: pill.phase
    readonly property int take: pill.take
    readonly property bool handsFree: pill.isHandsFree
    readonly property int levelCount: pill.levels.length
    readonly property real lastLevel: pill.levels[pill.levels.length - 1]
    readonly property string micSymbol: pill.micSymbol
    readonly property string capsuleKey: pill.capsuleKey
    readonly property var remaining: pill.remainingSeconds
    readonly property color tint: pill.urgencyTint
    readonly property string surface: pill.surfaceKind
    readonly property bool interactive: pill.isInteractive
    readonly property string barStage: pill.barStage
    readonly property bool barStatus: pill.barHasStatus
    readonly property string anchor: pill.barAnchor
    readonly property string message: pill.messageText
    readonly property int menuRows: pill.micMenuRows.length
    readonly property string firstRowName: pill.micMenuOpen ? pill.micMenuRows[0].name : ""

    function pressCancel() { pill.cancel() }
    function typeDraft(text) { pill.draft = text }
}
