import QtQuick
import QtTest
import Voxquill

// The card of a translated take: its sections, its copy button (which copies what was said) and
// its pictures in both schemes.
Rectangle {
    id: root
    width: 900
    height: 700
    color: BrandPalette.page

    Component {
        id: translatedView
        TranslatedCardView { x: 40; y: 40 }
    }

    TestCase {
        name: "TranslatedCard"
        when: windowShown

        function item(view, name) {
            const found = findChild(view, name);
            verify(found, name);
            return found;
        }

        function test_sectionsAndCopy() {
            const view = createTemporaryObject(translatedView, root, { card: driver.translatedCard(true) });
            compare(view.width, 472);
            compare(item(view, "said").text, "Je suis allé au marché <b>hier</b>");
            verify(item(view, "tryNext").visible);
            const copy = item(view, "copySaid");
            compare(copy.Accessible.name, "Copy what you said");
            mouseClick(copy);
            compare(copy.Accessible.name, "Copied");
            compare(driver.copied()[driver.copied().length - 1], "Je suis allé au marché <b>hier</b>");

            const bare = createTemporaryObject(translatedView, root,
                                               { card: driver.translatedCard(false), surfaced: false,
                                                 closable: false, showsHistory: false, width: 500 });
            verify(!item(bare, "tryNext").visible);
            verify(!item(bare, "titleRow").visible);
            verify(!item(bare, "seeInHistory").visible);
        }

        function test_pictures() {
            for (const scheme of ["light", "dark"]) {
                driver.setDark(scheme === "dark");
                const view = createTemporaryObject(translatedView, root, { card: driver.translatedCard(true) });
                waitForRendering(view);
                verify(driver.picture(view, "translated-" + scheme));
                view.destroy();
            }
            driver.setDark(false);
        }
    }
}
