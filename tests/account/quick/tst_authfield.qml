import Voxquill
import QtQuick
import QtTest

Item {
    id: root
    width: 500
    height: 400

    Column {
        width: 400
        AuthField { id: name; label: "Username" }
        AuthField { id: secret; label: "Password"; secure: true; text: "hunter22" }
        AuthField { id: good; label: "Username"; note: "That name is free"; tone: "good" }
        AuthField { id: bad; label: "Username"; note: "That name is taken"; tone: "bad" }
    }

    SignalSpy { id: submits; target: name; signalName: "submitted" }

    function child(item, objectName) {
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (c.objectName === objectName)
                return c
            const found = child(c, objectName)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "AuthField"
        when: windowShown

        function test_aSecureFieldHidesItsTextUntilTheEyeRevealsIt() {
            const input = child(secret, "input")
            const eye = child(secret, "revealButton")
            verify(!child(name, "revealButton").visible, "a plain field has no eye")
            verify(eye.visible)
            compare(input.echoMode, TextInput.Password)
            compare(eye.text, "Show password")
            compare(input.Accessible.name, "Password")
            mouseClick(eye)
            compare(input.echoMode, TextInput.Normal)
            compare(eye.text, "Hide password")
            compare(input.text, "hunter22", "the same text, shown")
            compare(input.Accessible.name, "Password", "the name a screen reader reads stays")
            eye.Accessible.pressAction()
            compare(input.echoMode, TextInput.Password, "a screen reader's press hides it again")
        }

        function test_notesByTone() {
            verify(!child(name, "fieldNote").visible, "no note, no line")
            const g = child(good, "fieldNote")
            const b = child(bad, "fieldNote")
            verify(g.visible && b.visible)
            compare(g.color, Frame.accent)
            compare(g.font.weight, Font.DemiBold)
            compare(b.color, Frame.danger)
            compare(b.font.weight, Font.Normal)
        }

        function test_focusDrawsTheAccentEdgeAndReturnSubmits() {
            const input = child(name, "input")
            const box = child(name, "fieldBox")
            compare(box.border.color, OB.chipLine)
            mouseClick(input)
            verify(input.activeFocus)
            compare(box.border.color, Frame.accent)
            compare(box.border.width, 1.5)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Return)
            compare(name.text, "a")
            compare(submits.count, 1)
        }
    }
}
