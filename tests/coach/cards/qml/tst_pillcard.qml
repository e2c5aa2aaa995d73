import QtQuick
import QtTest
import Voxquill

// The coach's card following the pill's model: it shows the session's tip, and what the person
// does reaches the model's calls; a pro tip the session hangs over the collapsed line floats there
// (pictured as cards-line-tip-<scheme>.png).
Item {
    id: root
    width: 900
    height: 700

    Component {
        id: linked
        TipCardView {
            id: linkedView
            required property PillState pillModel
            card: TipCard { cardState: linkedView.pillModel.card }
        }
    }
    Component {
        id: box
        Item {}
    }
    SignalSpy { id: engaged; signalName: "cardEngaged" }
    SignalSpy { id: seeMore; signalName: "seeMoreRequested" }

    TestCase {
        name: "PillTipCard"
        when: windowShown

        function test_followsThePill() {
            const pill = driver.coachedPill(2, 1);
            const view = createTemporaryObject(linked, root, { pillModel: pill });
            verify(view);
            engaged.target = pill.card; seeMore.target = pill.card;
            engaged.clear(); seeMore.clear();
            compare(view.Accessible.name, "Past tense of go");
            verify(!view.expanded);

            mouseClick(findChild(view, "collapsedLine"));
            compare(engaged.count, 1);
            verify(pill.card.isExpanded, "engaging opens the card in the model");
            compare(view.width, 472);

            pill.card.openedFinding = 2;
            compare(view.card.findings.opened, 2);
            // The next card of the session opens on its lead finding.
            driver.coach(pill, 2, 2);
            compare(pill.card.openedFinding, 0);
            compare(view.card.findings.opened, 0);

            mouseClick(findChild(view, "seeAll"));
            compare(seeMore.count, 1);

            // Findings still on their way show as a placeholder row, which goes when they come.
            const pending = findChild(view, "pendingRow");
            verify(!pending.visible);
            driver.setPending(pill, true);
            tryVerify(() => pending.opacity === 1);
            compare(pending.Accessible.name, "More suggestions are on their way");
            driver.setPending(pill, false);
            tryVerify(() => !pending.visible);
        }

        function test_aLineTipFloatsOverTheCollapsedLineUntilTheCardOpens() {
            const pill = driver.coachedPill(2, 1);
            const view = createTemporaryObject(linked, root, { pillModel: pill, x: 80, y: 240 });
            verify(view);
            const hint = findChild(view, "lineTip");
            verify(hint);
            verify(!hint.visible, "no tip: nothing over the line");

            driver.hangLineTip(pill, true);
            tryVerify(() => hint.visible && hint.opacity === 1 && hint.scale === 1);
            compare(hint.y + hint.height, -4, "its bottom 4 points over the line");
            compare(hint.x * 2 + hint.width, view.width, "centred over the line");
            verify(!hint.enabled, "it takes no clicks");
            compare(findChild(hint, "protipTitle").Accessible.name, "Click to open the coach's card");
            for (const scheme of ["light", "dark"]) {
                driver.setDark(scheme === "dark");
                const top = hint.mapToItem(root, 0, 0);
                const frame = createTemporaryObject(box, root, {
                    x: Math.min(top.x, view.x), y: top.y,
                    width: Math.max(hint.width, view.width), height: view.y + view.height - top.y
                });
                waitForRendering(view);
                verify(driver.picture(frame, "line-tip-" + scheme), scheme);
                frame.destroy();
            }
            driver.setDark(false);

            // The tip goes with the pointer, and never shows over the opened card.
            driver.hangLineTip(pill, false);
            verify(!hint.visible);
            driver.hangLineTip(pill, true);
            tryVerify(() => hint.visible);
            mouseClick(findChild(view, "collapsedLine"));
            verify(view.expanded);
            verify(!hint.visible, "the opened card has no line");
        }
    }
}
