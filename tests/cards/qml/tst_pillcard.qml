import QtQuick
import QtTest
import Voxquill

// The coach's card following the pill's model: it shows the session's tip, and what the person
// does reaches the model's calls.
Item {
    id: root
    width: 900
    height: 700

    Component {
        id: linked
        TipCardView {
            id: linkedView
            required property PillState pillModel
            card: TipCard { pill: linkedView.pillModel }
        }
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
            engaged.target = pill; seeMore.target = pill;
            engaged.clear(); seeMore.clear();
            compare(view.Accessible.name, "Past tense of go");
            verify(!view.expanded);

            mouseClick(findChild(view, "collapsedLine"));
            compare(engaged.count, 1);
            verify(pill.isExpanded, "engaging opens the card in the model");
            compare(view.width, 472);

            pill.openedFinding = 2;
            compare(view.card.findings.opened, 2);
            // The next card of the session opens on its lead finding.
            driver.coach(pill, 2, 2);
            compare(pill.openedFinding, 0);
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
    }
}
