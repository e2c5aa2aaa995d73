import QtQuick
import Voxquill.Kit
import Voxquill.Window
import Voxquill.Account
import Voxquill.Diagnostics
import Voxquill.Onboarding
import Voxquill.SettingsPage
import Voxquill.Hotkeys
import Voxquill.Style
import Voxquill.Transforms

// Dims the area and shows the sheet of the current overlay (the consent and feedback sheets,
// centred, when their models are given). The scrim's click and Escape dismiss every overlay but the consent
// sheet. Over the walkthrough and the sign-in screen (`gated`) only
// the feedback sheet shows; the others wait for the frame to come back.
Item {
    id: host

    required property MainWindowModel model
    property AIConsent consent
    property SessionStore session
    property AccountActions accountActions
    property ShortcutSectionModel shortcuts
    property SettingsPages settingsPages
    property FeedbackModel feedback
    property StyleModel style
    property TransformPages transforms
    property FirstDoorModel firstDoor
    property bool gated: false

    readonly property bool shown: model.overlay.length > 0 && (!gated || model.overlay === "feedback")
    readonly property bool consentShown: shown && model.overlay === "consent" && consent !== null
    readonly property bool settingsShown: shown && model.overlay === "settings" && settingsPages !== null
    readonly property bool feedbackShown: shown && model.overlay === "feedback" && feedback !== null
    readonly property bool guideShown: shown && model.overlay === "styleGuide" && style !== null
    readonly property bool transformShown: shown && model.overlay === "transform" && transforms !== null
    readonly property bool doorShown: shown && model.overlay === "firstDoor" && firstDoor !== null

    visible: shown || opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutCubic }
    }

    // The style guide and the first door take the keyboard themselves, for Return.
    function takeKeys() {
        if (shown && (model.overlay !== "styleGuide" || style === null) && !doorShown)
            focusTaker.forceActiveFocus()
    }
    onShownChanged: takeKeys()
    // A host made for an overlay already open takes the keyboard as it comes.
    Component.onCompleted: takeKeys()
    // Escape from inside a sheet (its text box) too.
    Keys.onEscapePressed: host.model.dismissOverlay()

    // Takes the keyboard while an overlay shows, for Escape.
    Item {
        id: focusTaker
        focus: host.shown && !host.doorShown
        Keys.onEscapePressed: host.model.dismissOverlay()
    }

    Rectangle {
        objectName: "scrim"
        anchors.fill: parent
        color: Frame.scrim
        MouseArea {
            anchors.fill: parent
            onClicked: host.model.dismissOverlay()
        }
    }

    OverlaySheet {
        objectName: "sheet"
        anchors.fill: parent
        anchors.margins: 16
        visible: host.shown && !host.consentShown && !host.settingsShown && !host.feedbackShown && !host.guideShown
                 && !host.transformShown && !host.doorShown
        model: host.model
        session: host.session
        actions: host.accountActions
        shortcuts: host.shortcuts
    }

    // Made again at each opening, so the guide starts from its first page.
    Loader {
        anchors.fill: parent
        active: host.guideShown
        sourceComponent: Item {
            StyleGuideSheet {
                objectName: "styleGuideSheet"
                anchors.centerIn: parent
                style: host.style
                onCloseRequested: host.model.closeOverlay()
                onDismissRequested: host.model.dismissOverlay()
            }
        }
    }

    // A fresh sheet and model for each transform shown: the try, its outcome and a refused
    // shortcut go with the sheet, and a try still waiting then touches nothing.
    Repeater {
        model: host.transformShown ? [host.model.overlayTransform] : []
        delegate: Item {
            id: place
            required property string modelData
            readonly property TransformSheetModel made: host.transforms.make(place, modelData)
            anchors.fill: parent
            TransformSheet {
                objectName: "transformSheet"
                anchors.centerIn: parent
                visible: place.made !== null
                model: place.made
                onCloseRequested: host.model.closeOverlay()
            }
        }
    }

    // Opened afresh on the carried door each time: the selection goes with the modal. It takes
    // the keyboard, for Return and Escape.
    Loader {
        anchors.fill: parent
        anchors.margins: 16
        active: host.doorShown
        focus: host.doorShown
        sourceComponent: FocusScope {
            FirstDoorModal {
                objectName: "firstDoorModal"
                anchors.centerIn: parent
                model: host.firstDoor
                scale: Math.min(1, parent.width / implicitWidth, parent.height / implicitHeight)
                focus: true
                Component.onCompleted: host.firstDoor.openOn(host.model.overlayDoor)
            }
        }
        onLoaded: item.forceActiveFocus()
    }

    Loader {
        anchors.centerIn: parent
        width: Math.min(800, host.width - 32)
        height: Math.min(680, host.height - 32)
        active: host.settingsShown
        sourceComponent: SettingsModal {
            objectName: "settingsModal"
            pages: host.settingsPages
            session: host.session
            accountActions: host.accountActions
            onDictionaryAsked: {
                host.model.tab = "dictionary"
                host.model.closeOverlay()
            }
        }
    }

    Loader {
        anchors.centerIn: parent
        active: host.consentShown
        sourceComponent: ConsentSheet {
            objectName: "consentSheet"
            consent: host.consent
        }
    }

    Loader {
        anchors.centerIn: parent
        active: host.feedbackShown
        sourceComponent: FeedbackSheet {
            objectName: "feedbackSheet"
            model: host.feedback
            onCloseRequested: host.model.closeOverlay()
        }
    }
}
