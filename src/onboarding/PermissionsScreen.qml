import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The permissions step: the microphone, then the accessibility bus, each a row that opens while
// it is the one to do, with the buttons the step model gives; on the right a drawing of what the
// person is about to see. Leaving the screen ends what it started.
SplitScreen {
    id: screen

    required property PermissionsStep permissions

    continueTitle: qsTrId(permissions.continueKey)
    secondaryTitle: permissions.secondaryKey.length > 0 ? qsTrId(permissions.secondaryKey) : ""
    onContinued: permissions.proceed()
    onSecondary: permissions.secondary()
    Component.onCompleted: permissions.enter()
    Component.onDestruction: permissions.leave()

    SplitHeading {
        width: parent.width
        key: screen.permissions.titleKey
        subtitle: qsTrId("onboarding.permissions.subtitle")
    }
    Column {
        width: parent.width
        spacing: 12
        PermissionRow {
            objectName: "microphoneRow"
            width: parent.width
            title: Texts.format(screen.permissions.microphoneTitleKey, ["Voxquill"])
            detail: qsTrId(screen.permissions.microphoneDetailKey)
            granted: screen.permissions.microphoneGranted
            open: screen.permissions.microphoneOpen
            flat: screen.flat
        }
        PermissionRow {
            objectName: "accessibilityRow"
            width: parent.width
            title: Texts.format("onboarding.permissions.ax %@", ["Voxquill"])
            detail: qsTrId("onboarding.permissions.ax.detail")
            granted: screen.permissions.accessibilityGranted
            open: screen.permissions.accessibilityOpen
            flat: screen.flat
        }
        // The live microphone check, once the microphone may be used.
        Loader {
            objectName: "micCheckLoader"
            width: parent.width
            active: screen.permissions.microphoneGranted && screen.permissions.micCheck !== null
            visible: active
            sourceComponent: Component {
                MicCheckStrip {
                    objectName: "micCheck"
                    check: screen.permissions.micCheck
                    flat: screen.flat
                }
            }
        }
    }

    art: Item {
        anchors.fill: parent
        DrawnWindow {
            objectName: "permissionDrawing"
            anchors.centerIn: parent
            width: Math.min(380, parent.width - 120)
            title: screen.permissions.open === "mic" || screen.permissions.open === "micOff"
                   ? qsTrId("permission.pane.microphone") : qsTrId("permission.pane.accessibility")
            Accessible.ignored: true

            // The desktop's question about the microphone.
            Item {
                visible: screen.permissions.open === "mic"
                width: parent.width
                height: visible ? prompt.implicitHeight + 28 : 0
                Rectangle {
                    x: 14
                    y: 14
                    width: parent.width - 28
                    height: prompt.implicitHeight
                    radius: 10
                    border.color: OB.hairline
                    Column {
                        id: prompt
                        x: 14
                        width: parent.width - 28
                        topPadding: 14
                        bottomPadding: 14
                        spacing: 10
                        KitText {
                            width: parent.width
                            text: Texts.format("onboarding.permissions.prompt %@", ["Voxquill"])
                            size: 12.5
                            weight: Font.Bold
                            wrapMode: Text.Wrap
                        }
                        KitText {
                            width: parent.width
                            text: qsTrId("onboarding.permissions.prompt.detail")
                            size: 12.5
                            color: Frame.text3
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
            // The application's row of the settings, its switch on once granted.
            Repeater {
                model: screen.permissions.open === "mic" ? 0 : 1
                Item {
                    width: parent ? parent.width : 0
                    height: 46
                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Rectangle {
                            width: 22
                            height: 22
                            radius: 5
                            color: Frame.ink
                            KitText {
                                anchors.centerIn: parent
                                text: "v."
                                size: 11
                                weight: Font.Bold
                                color: OB.white
                            }
                        }
                        KitText {
                            text: "Voxquill"
                            size: 13.5
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    OBSwitch {
                        objectName: "drawnSwitch"
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: false
                        flat: screen.flat
                        on: screen.permissions.open === "none" || (screen.permissions.open !== "micOff"
                                                                   && screen.permissions.accessibilityGranted)
                    }
                }
            }
        }
    }
}
