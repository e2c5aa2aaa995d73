import QtQuick
import QtTest
import Voxquill

// The pill cards' small buttons under the pointer: a text button's wash changes at once, an icon
// button grows, keeps a prominent disc, and takes no click in the corners outside its disc.
Item {
    id: root
    width: 200
    height: 100

    PillTextButton {
        id: plainText
        x: 10
        y: 10
        text: "Copy"
    }
    PillAction {
        id: prominentAction
        x: 120
        y: 10
        symbol: "arrow.up"
        prominent: true
        help: "Send"
    }
    SignalSpy {
        id: actionClicks
        target: prominentAction
        signalName: "clicked"
    }

    TestCase {
        name: "PillButtons"
        when: windowShown

        function wash(button) { return findChild(button, button === plainText ? "wash" : "disc").color; }

        function test_textButtonWashChangesAtOnce() {
            mouseMove(root, 0, 90);
            tryCompare(plainText, "hovered", false);
            fuzzyCompare(wash(plainText).a, 0.1, 0.01);
            mouseMove(plainText, plainText.width / 2, plainText.height / 2);
            tryCompare(plainText, "hovered", true);
            fuzzyCompare(wash(plainText).a, 0.18, 0.01);
            compare(plainText.leftPadding, 11);
            compare(plainText.topPadding, 4);
        }

        function test_prominentActionGrowsKeepsItsDiscAndTakesClicksOnItOnly() {
            compare(prominentAction.width, 21);
            const before = wash(prominentAction);
            mouseMove(prominentAction, 10.5, 10.5);
            tryCompare(prominentAction, "scale", 1.08);
            compare(wash(prominentAction), before);
            actionClicks.clear();
            mouseClick(prominentAction, 1, 1);
            compare(actionClicks.count, 0, "the corner outside the disc");
            mouseClick(prominentAction, 10.5, 10.5);
            compare(actionClicks.count, 1);
        }
    }
}
