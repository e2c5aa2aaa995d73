import QtQuick
import QtTest
import Voxquill

// The coach's card on the pill: its sizes collapsed, opened and with the chat; its header; the
// link to all suggestions or the correction actions; what engages it; which finding is open; and
// the explanation shown as plain words.
Item {
    id: root
    width: 900
    height: 700

    Component {
        id: cardView
        TipCardView {}
    }
    SignalSpy { id: engaged; signalName: "engaged" }
    SignalSpy { id: seeAll; signalName: "seeAllRequested" }
    SignalSpy { id: closeChat; signalName: "closeChatRequested" }
    SignalSpy { id: dictate; signalName: "dictateFollowUpRequested" }
    SignalSpy { id: ask; signalName: "askFollowUpRequested" }
    SignalSpy { id: openChat; signalName: "openChatRequested" }

    TestCase {
        name: "TipCard"
        when: windowShown

        function make(asides, more) {
            const card = driver.tipCard(asides, more);
            const view = createTemporaryObject(cardView, root, { card: card });
            verify(view);
            engaged.clear(); seeAll.clear(); closeChat.clear();
            engaged.target = card; seeAll.target = card; closeChat.target = card;
            return view;
        }
        function item(view, name) {
            const found = findChild(view, name);
            verify(found, name);
            return found;
        }
        // How many items of that name show, through the visual tree.
        function countShown(at, name) {
            let n = at.objectName === name && at.visible && at.width > 0 ? 1 : 0;
            for (let i = 0; i < at.children.length; ++i)
                n += countShown(at.children[i], name);
            return n;
        }
        function shown(view, name) {
            const found = item(view, name);
            return found.visible && found.width > 0;
        }

        function test_sizes() {
            const view = make(2, 0);
            compare(view.height, 34);
            verify(view.width <= 560, view.width);
            verify(shown(view, "collapsedLine"));
            view.card.engage();
            compare(view.width, 472);
            verify(shown(view, "expandedCard"));
            verify(!item(view, "collapsedLine").visible);
            verify(shown(view, "askCoach"));
            verify(!item(view, "chat").visible);
            driver.chat(view.card, true);
            compare(view.width, 787);
            verify(shown(view, "chat"));
            verify(!item(view, "askCoach").visible);
            driver.chat(view.card, false);
            compare(view.width, 472);
        }

        // The dwell countdown: 12 across beside the collapsed line, 16 across in the opened header,
        // read as a progress bar whose value is its whole seconds left; none without a countdown.
        function test_countdownRing() {
            const view = make(1, 0);
            verify(!item(view, "lineRing").visible);
            const pill = driver.clockedPill(view.card, false, 0.5, 4.2);
            const line = item(view, "lineRing");
            verify(shown(view, "lineRing"));
            compare(line.width, 12);
            compare(line.value, 5);
            compare(line.Accessible.role, Accessible.ProgressBar);
            compare(line.Accessible.name, "5 seconds left");
            verify(view.width <= 560, view.width);
            tryVerify(() => item(view, "collapsedLine").x + item(view, "collapsedLine").width <= line.x);
            driver.countDown(pill, 0.1, 0.4);
            compare(line.value, 1);
            pill.card.isExpanded = true;
            verify(shown(view, "headerRing"));
            compare(item(view, "headerRing").width, 16);
            const close = item(view, "dismiss");
            compare(item(view, "headerRing").x + 16 + 2 + 9, close.x);
            driver.countDown(pill, 1, -1);
            verify(!item(view, "headerRing").visible);
        }

        function test_headerNamesALoneFindingAndCountsSeveral() {
            const lone = make(0, 0);
            lone.card.engage();
            verify(shown(lone, "headerChip"));
            verify(!item(lone, "headerCount").visible);
            verify(!item(lone, "browseHint").visible);
            const two = make(1, 0);
            two.card.engage();
            verify(!item(two, "headerChip").visible);
            compare(item(two, "headerCount").text, "2 suggestions");
            verify(shown(two, "browseHint"));
        }

        function test_seeAll_data() {
            return [{ tag: "none more", more: 0, text: "See all suggestions" },
                    { tag: "three more", more: 3, text: "See all suggestions (3 more)" }];
        }
        function test_seeAll(data) {
            const view = make(1, data.more);
            view.card.engage();
            const link = item(view, "seeAll");
            verify(shown(view, "seeAll"));
            compare(link.Accessible.name, data.text);
            verify(link.Accessible.name.startsWith("See all"));
            mouseClick(link);
            compare(seeAll.count, 1);
        }

        function test_correctionTakesTheLinksPlace() {
            const view = make(0, 0);
            view.card.engage();
            driver.correct(view.card, "I went home.", "");
            verify(shown(view, "replace") && shown(view, "copy"));
            verify(!item(view, "seeAll").visible);
            driver.correct(view.card, "I went home.", "Copied");
            verify(!item(view, "replace").visible && !item(view, "copy").visible);
            verify(shown(view, "correctionNotice"));
            driver.correct(view.card, "", "");
            verify(shown(view, "seeAll"));
        }

        function test_engaging() {
            const view = make(1, 0);
            mouseMove(view, 20, 17);
            compare(engaged.count, 0, "hovering the line does not engage it");
            verify(!view.expanded);
            mouseClick(item(view, "collapsedLine"));
            compare(engaged.count, 1);
            verify(view.expanded);
            // Each new entry of the pointer into the opened card engages it again.
            mouseMove(root, root.width - 5, root.height - 5);
            mouseMove(view, 200, 20);
            tryCompare(engaged, "count", 2);
            mouseMove(view, 210, 22);
            compare(engaged.count, 2);
        }

        function test_openedFinding() {
            const view = make(2, 0);
            view.card.engage();
            const list = view.card.findings;
            driver.open(view.card, -5);
            compare(list.opened, 0);
            driver.open(view.card, 99);
            compare(list.opened, 2);
            // A click on a collapsed row opens it; the rows are named by their headlines.
            driver.open(view.card, 0);
            let target = null;
            const stack = [view];
            while (stack.length > 0) {
                const node = stack.pop();
                if (node.objectName === "findingRow" && node.visible && node.Accessible.name === "Aside 2")
                    target = node;
                for (let c = 0; c < node.children.length; ++c)
                    stack.push(node.children[c]);
            }
            verify(target, "the row of the second aside");
            mouseClick(target);
            compare(list.opened, 2);
            // The next card shown opens its first finding.
            driver.showAgain(view.card);
            compare(list.opened, 0);
        }

        function test_explanationIsPlainWords() {
            const view = make(0, 0);
            view.card.engage();
            const explanation = item(view, "explanation");
            compare(explanation.Accessible.name,
                    "The past of go is went. <img src=\"http://127.0.0.1:9/x.png\"> <b>not bold</b>");
            verify(explanation.text.indexOf("**") < 0);
            verify(explanation.text.indexOf("<img") < 0, "markup in the prose stays characters");
            verify(explanation.text.indexOf("&lt;img") >= 0);
            compare(item(view, "headline").text, "Past tense of go");
        }

        // The closed question field: 436 by 40, a button named by its placeholder that opens the
        // chat, and a microphone that asks the session to dictate.
        function test_closedQuestionField() {
            const view = make(0, 0);
            const pill = driver.clockedPill(view.card, true, 1, -1);
            const field = item(view, "askCoach");
            verify(shown(view, "askCoach"));
            compare(field.width, 436);
            compare(field.height, 40);
            compare(field.Accessible.role, Accessible.Button);
            verify(field.Accessible.name.startsWith("Ask"), field.Accessible.name);
            openChat.target = pill.card; openChat.clear();
            dictate.target = pill.card; dictate.clear();
            mouseClick(field, 40, 20);
            compare(openChat.count, 1);
            mouseClick(item(view, "askMic"));
            compare(dictate.count, 1);
            compare(openChat.count, 1);
        }

        function test_composerFormsAndButtons() {
            const view = make(0, 0);
            view.card.engage();
            driver.chat(view.card, true);
            const pill = driver.givePill(view.card);
            view.capsule = pill.capsule;
            dictate.target = pill.card; dictate.clear();
            ask.target = pill.card; ask.clear();

            // A blank draft offers the microphone, which asks the session to dictate.
            verify(shown(view, "composerMic"));
            verify(!item(view, "composerSend").visible);
            verify(item(view, "composerMic").Accessible.name.length > 0);
            mouseClick(item(view, "composerMic"));
            compare(dictate.count, 1);

            // Words to send offer send instead; it sends them trimmed.
            pill.card.draft = "  Why went?  ";
            verify(shown(view, "composerSend"));
            verify(!item(view, "composerMic").visible);
            mouseClick(item(view, "composerSend"));
            compare(ask.count, 1);
            compare(ask.signalArguments[0][0], "Why went?");
            pill.card.draft = "";

            // Dictating: the meter and done; done ends the take through the same request.
            driver.composer(pill, true, false, "");
            verify(shown(view, "composerMeter"));
            // The meter draws the pill's own levels as the microphone hands them in.
            driver.speak(pill, 1.0);
            const bars = findChild(item(view, "composerMeter"), "meterBars").bars();
            compare(bars.length, 14);
            compare(bars[13].height, 18);
            verify(shown(view, "composerDone"));
            verify(!item(view, "composerInput").visible);
            mouseClick(item(view, "composerDone"));
            compare(dictate.count, 2);

            // Transcribing: the spinner and its word, no button.
            driver.composer(pill, false, true, "");
            verify(shown(view, "composerTranscribing"));
            verify(!item(view, "composerDone").visible);
            verify(!item(view, "composerMic").visible);

            // A notice stands in for the placeholder, as plain text, until the person types.
            driver.composer(pill, false, false, "No <b>sound</b>");
            compare(item(view, "composerPlaceholder").text, "No <b>sound</b>");
            compare(item(view, "composerPlaceholder").textFormat, Text.PlainText);
            pill.card.draft = "W";
            compare(pill.card.composerNotice, "");
        }

        // The chat's title, its word while empty, then a thread that grows with its turns up to
        // 280 points, scrolls past that and keeps the newest turn in sight; the person's turns in
        // the kind's colour, an answer on its way as three dots.
        function test_longChatScrollsAndFollowsTheNewestTurn() {
            const view = make(0, 0);
            view.card.engage();
            driver.chat(view.card, true);
            verify(shown(view, "chatTitle"));
            verify(shown(view, "chatEmpty"));
            verify(!item(view, "chatThread").visible);

            driver.converse(view.card);
            const thread = item(view, "chatThread");
            verify(shown(view, "chatThread"));
            verify(!item(view, "chatEmpty").visible);
            tryVerify(() => thread.contentHeight > 0 && Math.abs(thread.height - thread.contentHeight) < 0.5,
                      1000, "a short thread is as tall as its turns");
            verify(thread.height < 280);
            compare(countShown(view, "typingDots"), 1, "the pending answer");
            const question = item(view, "chatQuestion");
            verify(Qt.colorEqual(question.color, view.tone), question.color);
            compare(question.textFormat, Text.PlainText);

            driver.longChat(view.card, 12);
            tryCompare(thread, "height", 280);
            verify(thread.contentHeight > 600, thread.contentHeight);
            const atEnd = () => Math.abs(thread.contentY - (thread.contentHeight - thread.height)) < 1;
            tryVerify(atEnd, 1000, "a new turn scrolls the thread to its end");
            verify(view.height < 280 + 400, "the card no longer grows with the chat: " + view.height);

            // The answer arrives and grows: the thread stays at its end.
            driver.answer(view.card, 12, "A long answer. ".repeat(40));
            tryVerify(atEnd, 1000, "the grown answer keeps the thread at its end");
            compare(countShown(view, "typingDots"), 0);
            const answer = item(view, "chatAnswer");
            compare(answer.textFormat, TextEdit.PlainText);
            verify(answer.selectByMouse);
        }

        // Over the findings, the English words already said; a gap's English line with its target
        // word bold, from its own piece of plain text (markup in the line stays text).
        function test_findingsShowWhatWasSaidInEnglishAndStressAGapsTarget() {
            const view = createTemporaryObject(cardView, root, { card: driver.gapCard() });
            verify(view);
            const progress = item(view, "findingsProgress");
            verify(progress.visible && progress.height > 0);
            verify(progress.text.indexOf("bread") >= 0 && progress.text.indexOf("milk") >= 0, progress.text);
            const better = item(view, "better");
            verify(better.visible);
            compare(better.Accessible.name, "I went to the Market <b>early</b>");
            const pieces = [];
            const collect = at => {
                if (at.text !== undefined && at.font !== undefined && at.objectName !== "better")
                    pieces.push(at);
                for (let i = 0; i < at.children.length; ++i)
                    collect(at.children[i]);
            };
            collect(better);
            const bold = pieces.filter(p => p.font.bold);
            compare(bold.length, 1);
            compare(bold[0].text, "Market");
            for (const p of pieces)
                compare(p.textFormat, Text.PlainText);
            verify(pieces.some(p => p.text === "<b>early</b>"), "markup stays text");
        }

        function test_escapeClosesTheChat() {
            const view = make(0, 0);
            view.forceActiveFocus();
            keyClick(Qt.Key_Escape);
            compare(closeChat.count, 1);
        }
    }
}
