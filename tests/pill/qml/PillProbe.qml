import QtQuick
import Voxquill

// Reads the pill model the way its views will: through properties and their change signals.
Item {
    required property PillState pill

    readonly property string phase: pill.phase
    readonly property int take: pill.take
    readonly property bool handsFree: pill.isHandsFree
    readonly property int levelCount: pill.capsule.levels.length
    readonly property real lastLevel: pill.capsule.levels[pill.capsule.levels.length - 1]
    readonly property string micSymbol: pill.capsule.micSymbol
    readonly property string capsuleKey: pill.capsuleKey
    readonly property var remaining: pill.capsule.remainingSeconds
    readonly property color tint: pill.capsule.urgencyTint
    readonly property string surface: pill.surfaceKind
    readonly property bool interactive: pill.isInteractive
    readonly property string barStage: pill.bar.barStage
    readonly property bool barStatus: pill.bar.barHasStatus
    readonly property string anchor: pill.bar.barAnchor
    readonly property string message: pill.message.messageText
    readonly property int menuRows: pill.micMenu.micMenuOpen ? pill.micMenu.micMenuRows.rowCount() : 0
    readonly property string firstRowName: menuRows > 0
        ? pill.micMenu.micMenuRows.data(pill.micMenu.micMenuRows.index(0, 0), Qt.UserRole + 2) : ""

    function pressCancel() { pill.cancel() }
    function typeDraft(text) { pill.card.draft = text }
}
