import QtQuick
import QtTest
import Voxquill

// The screenshot tour of the coach's cards: each state in the light and the dark scheme
// (cards-<state>-<light|dark>.png in the build's screenshots folder).
Rectangle {
    id: root
    width: 900
    height: 760
    color: BrandPalette.page

    Component {
        id: cardView
        TipCardView { x: 40; y: 40 }
    }

    TestCase {
        name: "CardPictures"
        when: windowShown

        function cleanup() { driver.setDark(false); }

        // `above`: room over the card for what hangs over it.
        function shoot(state, setUp, above) {
            for (const scheme of ["light", "dark"]) {
                driver.setDark(scheme === "dark");
                const view = createTemporaryObject(cardView, root, { card: driver.tipCard(2, 3), y: 40 + (above ?? 0) });
                setUp(view);
                if (above)
                    wait(260); // the hanging hint fades in
                waitForRendering(view);
                verify(driver.picture(view, state + "-" + scheme, above ?? 0), state + "-" + scheme);
                view.destroy();
            }
        }

        function test_gapFindingPictures() {
            for (const scheme of ["light", "dark"]) {
                driver.setDark(scheme === "dark");
                const view = createTemporaryObject(cardView, root, { card: driver.gapCard() });
                waitForRendering(view);
                verify(driver.picture(view, "findings-gap-" + scheme), scheme);
                view.destroy();
            }
        }

        // The pill model behind the card's composer, its capsule drawn by the composer's meter.
        function pillBehind(view) {
            const pill = driver.givePill(view.card);
            view.capsule = pill.capsule;
            return pill;
        }

        function test_pictures() {
            shoot("collapsed", view => {});
            shoot("collapsed-countdown", view => driver.clockedPill(view.card, false, 0.62, 6));
            shoot("expanded", view => view.card.engage());
            shoot("expanded-countdown", view => driver.clockedPill(view.card, true, 0.3, 3));
            shoot("second-finding", view => { view.card.engage(); driver.open(view.card, 1); });
            shoot("correction", view => { view.card.engage(); driver.correct(view.card, "I went to the store.", ""); });
            shoot("corrected", view => { view.card.engage(); driver.correct(view.card, "", "Copied"); });
            shoot("chat", view => { view.card.engage(); driver.converse(view.card); });
            shoot("chat-empty", view => { view.card.engage(); driver.chat(view.card, true); });
            shoot("chat-long", view => {
                view.card.engage();
                driver.longChat(view.card, 8);
                wait(300); // the thread glides to its newest turn
            });
            shoot("composer-dictating", view => {
                view.card.engage();
                driver.converse(view.card);
                driver.composer(pillBehind(view), true, false, "");
            });
            shoot("composer-transcribing", view => {
                view.card.engage();
                driver.converse(view.card);
                driver.composer(pillBehind(view), false, true, "");
            });
            shoot("composer-notice", view => {
                view.card.engage();
                driver.converse(view.card);
                driver.composer(pillBehind(view), false, false, "No sound came from the microphone");
            });
        }
    }
}
