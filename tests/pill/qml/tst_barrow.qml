import QtQuick
import QtTest
import Voxquill

// The open bar's row over the real model: seven seats at their rects in a 230 x 36 row, named for
// screen readers by their captions, a click performing the seat's action; and inside the pill's
// view the row grown with the open bar, gone at rest, with the caption over the hovered seat.
Item {
    id: root
    width: 800
    height: 620
    // The view gets the row but no sheet models: the clicks that open sheets run with it off.
    property bool viewHasRow: true

    FloatBarRow {
        id: row
        x: 20
        y: 20
        seats: testSeats
    }
    PillView {
        id: view
        anchors.fill: parent
        pill: testPill
        translate: testTranslate
        seats: root.viewHasRow ? testSeats : null
    }

    TestCase {
        name: "BarRow"
        when: windowShown

        function seat(raw) {
            const found = findChild(row, "barSeat" + raw);
            verify(found, "seat " + raw);
            return found;
        }

        function init() {
            driver.setAnchor("center");
            driver.speak([]);
            root.viewHasRow = true;
            driver.settle();
            driver.openBar("", -1);
        }

        function test_sevenSeatsAtTheirRects() {
            compare(row.width, 230);
            compare(row.height, 36);
            // mark, then dictate, translate, transforms, paste, settings, hide (raw values 0, 2...7).
            const expected = [[0, 6, 26], [2, 34, 30], [3, 66, 30], [4, 98, 30], [5, 130, 30], [6, 162, 30], [7, 194, 30]];
            for (const [raw, x, w] of expected) {
                const s = seat(raw);
                compare(s.x, x, "seat " + raw);
                compare(s.y, 4, "seat " + raw);
                compare(s.width, w, "seat " + raw);
                compare(s.height, 28, "seat " + raw);
                verify(s.visible);
                compare(s.Accessible.role, Accessible.Button);
                verify(s.Accessible.name.length > 0, "seat " + raw + " named");
            }
            compare(seat(0).Accessible.name, "Voxquill");
        }

        function test_clicksOpenSheetsAndLightTheirSeat() {
            root.viewHasRow = false;
            mouseClick(seat(4));
            compare(testPill.bar.barSheet, "transforms");
            tryCompare(seat(4).background.children[0], "color", Kit.faded(Frame.surface, 0.9));
            mouseClick(seat(6));
            compare(testPill.bar.barSheet, "settings");
            mouseClick(seat(6));
            compare(testPill.bar.barSheet, "");
        }

        function test_theRowGrowsWithTheOpenBarAndIsScaledAtRest() {
            const inBar = findChild(view, "barRow");
            verify(inBar);
            const glass = findChild(view, "surface");
            tryVerify(() => inBar.visible && glass.width > 0 && !view.morph.moving);
            // Open: the row fills the open bar and takes clicks.
            compare(inBar.width * inBar.scale, glass.width);
            compare(inBar.opacity, 1);
            verify(inBar.enabled);
            // At rest the mark is the whole row shrunk to 18 points, faint, taking no clicks.
            testPill.bar.restBar();
            tryVerify(() => glass.width === 18 && !view.morph.moving);
            verify(inBar.visible);
            compare(inBar.scale, 18 / 230);
            fuzzyCompare(inBar.opacity, 0.12, 1e-6);
            verify(!inBar.enabled);
            compare(inBar.x + inBar.width / 2, glass.width / 2, "centred on the body");
        }

        function test_theHoveredSeatsCaptionStandsOverIt() {
            driver.openBar("", 5);
            const label = findChild(view, "barLabel");
            const glass = findChild(view, "surface");
            tryVerify(() => label.visible && glass.width === 230);
            compare(label.words, "Paste last dictation");
            // Centred over the paste seat (130 + 15 into the bar), its bottom 6 points above it.
            compare(label.x + label.width / 2, glass.x + 145);
            compare(label.y + label.height, glass.y + glass.height - 42);
            driver.openBar("", -1);
            tryVerify(() => !label.visible);
        }
    
        function test_aStatusOnTheOpenBarIsTheChipInItsFirstSeat() {
            driver.openBar("", -1);
            driver.transcribe();
            const glass = findChild(view, "surface");
            tryVerify(() => findChild(view, "statusRow") !== null && !view.morph.moving);
            const row = findChild(view, "statusRow");
            const chip = findChild(row, "statusChip");
            const words = findChild(row, "statusWords");
            const inBar = findChild(row, "statusBarRow");
            tryVerify(() => row.morph.progress === 1);
            compare(row.width, glass.width);
            // The chip fills the first seat, 6 points in; the words start 10 points into it.
            compare(chip.x, 6);
            compare(words.x, 10);
            // The buttons keep their places after the chip, and the dictate seat is there to press.
            const dictate = findChild(inBar, "barSeat2");
            verify(dictate.visible);
            compare(dictate.opacity, 1);
            compare(inBar.x + dictate.x, chip.x + chip.width + 2);
            verify(inBar.enabled);
        }

        function test_aStatusAtRestIsTheWordsPillUntilTheBarOpens() {
            driver.transcribe();
            driver.stageBar("rest", 0);
            const glass = findChild(view, "surface");
            tryVerify(() => findChild(view, "statusRow") !== null && !view.morph.moving);
            const row = findChild(view, "statusRow");
            compare(row.width, glass.width);
            compare(row.morph.progress, 0);
            compare(findChild(row, "statusChip").width, glass.width, "the chip is the pill");
            compare(findChild(row, "statusBarRow"), null, "no button is made, none shows");
            driver.stageBar("open", 0);
            tryVerify(() => row.morph.progress === 1 && findChild(row, "statusBarRow") !== null);
            const inBar = findChild(row, "statusBarRow");
            tryVerify(() => findChild(inBar, "barSeat7").visible);
            verify(inBar.enabled);
            compare(findChild(view, "statusRow"), row, "the same row, morphed");
            // Back at rest the buttons it made stay made, hidden.
            driver.stageBar("rest", 0);
            tryVerify(() => row.morph.progress === 0 && !view.morph.moving);
            compare(findChild(row, "statusBarRow"), inBar);
            verify(!findChild(inBar, "barSeat2").visible, "no button shows");
            verify(!inBar.enabled);
        }
    }
}
