import QtQuick
import QtTest
import Voxquill

// The suggestions card over the main window: its width, its findings scrolling past 480 points,
// and the three ways to close it (the close button, Escape, the backdrop) but not a click inside.
Item {
    id: root
    width: 1000
    height: 900

    Component {
        id: overlayView
        SuggestionsCardOverlay { anchors.fill: parent }
    }
    SignalSpy { id: closed; signalName: "closeRequested" }

    TestCase {
        name: "SuggestionsCard"
        when: windowShown

        function make(asides) {
            const card = driver.suggestionsCard(asides);
            const view = createTemporaryObject(overlayView, root, { card: card });
            verify(view);
            closed.clear();
            closed.target = card;
            tryCompare(view, "opacity", 1);
            return view;
        }
        function item(view, name) {
            const found = findChild(view, name);
            verify(found, name);
            return found;
        }

        function test_sizeAndScrolling() {
            const few = make(1);
            const card = item(few, "suggestionsCard");
            compare(card.width, 560);
            const scroller = item(few, "scroller");
            compare(scroller.height, scroller.contentHeight, "a short list takes the height it needs");
            verify(item(few, "when").text.length > 0);
            compare(item(few, "headerCount").text, "2 suggestions");
            verify(item(few, "findingsProgress").visible, "the English words already said");
            verify(item(few, "findingsProgress").text.indexOf("bread") >= 0);

            const many = make(14);
            const tall = item(many, "scroller");
            compare(tall.height, 480);
            verify(tall.contentHeight > 480);
        }

        function test_closing_data() {
            return [{ tag: "close button" }, { tag: "escape" }, { tag: "backdrop" }, { tag: "inside" }];
        }
        function test_closing(data) {
            const view = make(1);
            const card = item(view, "suggestionsCard");
            if (data.tag === "close button")
                mouseClick(item(view, "close"));
            else if (data.tag === "escape")
                keyClick(Qt.Key_Escape);
            else if (data.tag === "backdrop")
                mouseClick(view, 10, 10);
            else
                mouseClick(card, card.width / 2, card.height - 6);
            compare(closed.count, data.tag === "inside" ? 0 : 1);
        }

        // A translated take without a tip: the translated title, then its translation card at the
        // card's width, without its own title row or history link.
        function test_translatedTake() {
            const card = driver.translatedSuggestions();
            const view = createTemporaryObject(overlayView, root, { card: card });
            tryCompare(view, "opacity", 1);
            verify(findChild(view, "translatedHeader").visible);
            verify(!findChild(view, "headerChip").visible);
            verify(!findChild(view, "headerCount").visible);
            const translation = findChild(view, "translation");
            verify(translation.visible);
            compare(translation.width, findChild(view, "scroller").width);
            verify(!findChild(translation, "titleRow").visible);
            verify(!findChild(translation, "seeInHistory").visible);
            compare(findChild(translation, "said").text, "Je suis allé au marché <b>hier</b>");
            compare(findChild(view, "suggestionsCard").Accessible.name, card.title);
            for (const scheme of ["light", "dark"]) {
                driver.setDark(scheme === "dark");
                waitForRendering(view);
                verify(driver.picture(view, "suggestions-translated-" + scheme));
            }
            driver.setDark(false);
        }

        function test_pictures() {
            const view = make(3);
            for (const scheme of ["light", "dark"]) {
                driver.setDark(scheme === "dark");
                waitForRendering(view);
                verify(driver.picture(view, "suggestions-" + scheme));
            }
            driver.setDark(false);
        }
    }
}
