import QtQuick
import QtTest
import Voxquill

// The pill's views over the real model: the capsule with and without end caps, the microphone
// menu's divider and rows, and the tooltips placed by the bar's anchor.
Item {
    id: root
    width: 800
    height: 620

    PillView {
        id: view
        anchors.fill: parent
        pill: testPill
        translate: testTranslate
    }

    TestCase {
        name: "PillViews"
        when: windowShown

        function item(name) {
            const found = findChild(view, name);
            verify(found, name);
            return found;
        }
        function leftOf(i) { return i.mapToItem(root, 0, 0).x; }
        function topOf(i) { return i.mapToItem(root, 0, 0).y; }
        function centreOf(i) { return leftOf(i) + i.width / 2; }

        // The satellites and the content move with the body: checks of their places wait for it
        // to settle, and for the content that left the surface to have faded out.
        function settled() {
            tryVerify(() => !view.morph.moving && !view.contentFade.moving);
        }

        function init() {
            driver.setAnchor("center");
            driver.speak([]);
            driver.record(false);
            settled();
        }

        function test_capsuleWithoutEndCaps() {
            const capsule = item("capsule");
            const glass = item("surface");
            verify(capsule.visible);
            verify(!item("discardButton").visible);
            verify(!item("insertButton").visible);
            compare(capsule.spacing, 8);
            // The surface takes the row's width and 16 points each side (160 at least).
            tryVerify(() => glass.width === Math.max(160, capsule.implicitWidth + 32));
            if (glass.width > 160)
                compare(leftOf(capsule) - leftOf(glass), 16);
        }

        function test_capsuleWithEndCaps() {
            driver.record(true);
            settled();
            const capsule = item("capsule");
            const glass = item("surface");
            const discard = item("discardButton");
            const insert = item("insertButton");
            verify(discard.visible && insert.visible);
            compare(capsule.spacing, 11);
            // The caps stand at the row's very ends: they replace the side padding.
            tryVerify(() => glass.width === Math.max(160, capsule.implicitWidth + 90));
            compare(leftOf(discard), leftOf(glass));
            compare(leftOf(insert) + insert.width, leftOf(glass) + glass.width);
            compare(discard.Accessible.role, Accessible.Button);
        }

        function test_menuDivider_data() {
            return [
                { tag: "default only", devices: 0, divider: false },
                { tag: "default and one", devices: 1, divider: true },
                { tag: "default and three", devices: 3, divider: true },
            ];
        }
        function test_menuDivider(data) {
            driver.openMenu(data.devices);
            const menu = item("micMenu");
            verify(menu.visible);
            compare(item("micMenuDivider0").visible, data.divider);
            for (let i = 1; i <= data.devices; ++i)
                verify(!item("micMenuDivider" + i).visible, "only after the default's row");
            verify(menu.width >= 232, "never narrower than 220 and its padding");
            // The last row is the one in use: ticked, and read as checked.
            const last = item("micMenuRow" + data.devices);
            verify(last.ticked);
            verify(!item("micMenuRow0").ticked || data.devices === 0);
            // The menu stands over the microphone button, from its left edge.
            const mic = item("micButton");
            compare(leftOf(menu), leftOf(mic));
            compare(topOf(menu) + menu.height, topOf(mic) + mic.height - 42);
            // Every row reported where it is drawn, for the press to find it.
            tryVerify(() => testPill.micMenu.micMenuFrame.width === menu.width);
            driver.closeMenu();
            verify(!menu.visible);
        }

        function test_tooltipsByAnchor_data() {
            return [
                { tag: "centre, microphone", anchor: "center", target: "mic", control: "micButton", caps: false },
                { tag: "centre, translate", anchor: "center", target: "translate", control: "translateButton", caps: false },
                { tag: "centre, insert", anchor: "center", target: "insert", control: "insertButton", caps: true },
                { tag: "left, microphone", anchor: "left", target: "mic", control: "micButton", caps: false },
                { tag: "left, discard", anchor: "left", target: "discard", control: "discardButton", caps: true },
                { tag: "right, translate", anchor: "right", target: "translate", control: "translateButton", caps: false },
                { tag: "right, insert", anchor: "right", target: "insert", control: "insertButton", caps: true },
            ];
        }
        function test_tooltipsByAnchor(data) {
            driver.setAnchor(data.anchor);
            driver.record(data.caps);
            settled();
            const tip = item("tooltip");
            verify(!tip.visible, "nothing before the pointer rests");
            driver.aim(data.target);
            verify(tip.visible);
            compare(tip.style, "tooltip");
            verify(tip.title.length > 0);
            const glass = item("surface");
            const control = item(data.control);
            tryCompare(tip, "y", topOf(glass) - 6 - tip.height);
            verify(tip.width <= 248);
            if (data.anchor === "center") {
                fuzzyCompare(centreOf(tip), centreOf(control), 0.5);
            } else {
                verify(leftOf(tip) >= 20, "kept inside the panel");
                verify(leftOf(tip) + tip.width <= 780, "kept inside the panel");
                if (centreOf(control) - tip.width / 2 >= 20 && centreOf(control) + tip.width / 2 <= 780)
                    fuzzyCompare(centreOf(tip), centreOf(control), 0.5);
            }
            driver.aim("");
            verify(!tip.visible);
        }

        function test_theTranslateTooltipFollowsTheLanguages() {
            driver.aim("translate");
            const tip = item("tooltip");
            compare(tip.title, qsTrId("translate.tooltip.unavailable.title"));
            compare(tip.buttons.length, 1);
            tryVerify(() => testPill.tooltipFrame.width === tip.width, 1000, "the unavailable card takes clicks");
            driver.speak(["en", "fr"]);
            compare(tip.buttons.length, 0);
            verify(tip.title.indexOf("French") >= 0);
            compare(testPill.tooltipFrame.width, 0);
            const button = item("translateButton");
            verify(button.Accessible.name.indexOf("French") >= 0);
            verify(!testTranslate.on);
            button.clicked();
            verify(testTranslate.on, "available: a press switches the mode");
            verify(item("translateDot").visible);
            button.clicked();
            verify(!testTranslate.on);
        }
    }
}
