// The notes under a step's take: which analysis each step's take gets, the change-mind step's
// own notes, and the walkthrough handing its practice the notes of the person's other language.
#include "onboarding/PracticeNotes.h"

#include "core/Defaults.h"
#include "core/Localized.h"
#include "onboarding/Onboarding.h"
#include "onboarding/TakeLines.h"
#include "support/TestClock.h"

#include "TakeLinePrint.h"
#include "support/TestStrings.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Builds the take each row is judged on. Only the typed text, the raw transcript and the two
// language flags are set, with inEnglish as the opposite of translated. Length and word count keep
// their defaults, so no expected note here may depend on them.
PracticeTake take(const char* typed, const char* raw, bool translated = false)
{
    PracticeTake t;
    t.text = u8(typed);
    // A null raw leaves the optional unset, which is how "no raw transcript" differs from a
    // transcript that is merely empty. That row expects the single typedAsSaid line, since there
    // is nothing to compare the typed text with.
    if (raw)
        t.raw = u8(raw);
    t.translated = translated;
    t.inEnglish = !translated;
    return t;
}

using K = TakeLine::Kind;

} // namespace

TEST(PracticeNotesTest, EachStepsTakeGetsItsNotes)
{
    // This language comes with a sample, so its fillers ("eh") and its change-mind cue ("no,
    // perdón") are recognised in the raw text.
    const PracticeNotes::OtherLanguage spanish{TranslateSample::sample(QStringLiteral("es")),
                                               QStringLiteral("Spanish")};
    // No sample exists for this one, only a name. Its change-mind rows show what remains: the kept
    // day is still named from the English text, but a cue spoken in that language yields no
    // tookOut line.
    const PracticeNotes::OtherLanguage dutch{std::nullopt, QStringLiteral("Dutch")};
    // Each pair holds the phrase as said and then its English. The same gaps go to translated and
    // untranslated rows, because only a translated take may name them.
    const QList<GapWord> mailGaps{{u8("cifras del presupuesto"), u8("budget figures")},
                                  {u8("enviárselas al cliente"), u8("send them to the client")}};
    // Each row is one call of PracticeNotes::lines with its full expected answer. In "ordinary",
    // "um" and "uh" give fillers(2), the added full stop gives punctuation, and the remaining
    // words match, which gives allWordsKept. In "a lone wait", WEDNESDAY is reported as the typed
    // text spells it, "Wednesday", while the cue "Wait" is reported in lower case.
    const struct {
        const char* name;
        OnboardingStep step;
        PracticeTake take;
        // Some rows pass gaps that must not show up: the untranslated mixed take stays
        // typedAsSaid, and the change-mind step falls back to otherWordsInEnglish even though
        // "vergadering" has a known English phrase.
        QList<GapWord> gaps;
        PracticeNotes::OtherLanguage other;
        // The lists are compared in order, so a row also fixes which note comes first: the gaps
        // before englishKept, and the kept day before the words taken out.
        QList<TakeLine> lines;
    } rows[] = {
        {"ordinary",
         OnboardingStep::tryMessage,
         take("So I think we should go.", "um so I think we should uh go"),
         {},
         spanish,
         {TakeLine::fillers(2), TakeLine::of(K::punctuation), TakeLine::of(K::allWordsKept)}},
        {"no raw transcript",
         OnboardingStep::tryTeamChat,
         take("Hello there.", nullptr),
         {},
         dutch,
         {TakeLine::of(K::typedAsSaid)}},
        // The sample's fillers count as fillers of the take.
        {"ordinary with the language's fillers",
         OnboardingStep::tryTeamChat,
         take("Finish the informe trimestral first.", "eh finish the informe trimestral first"),
         {},
         spanish,
         {TakeLine::fillers(1), TakeLine::of(K::punctuation)}},
        // Mixing the languages is the point of the step: the take is left as said.
        {"mixed languages, not translated",
         OnboardingStep::tryMixed,
         take("Finish the informe trimestral first.", "eh finish the informe trimestral first"),
         mailGaps,
         spanish,
         {TakeLine::of(K::typedAsSaid)}},
        {"mixed languages, translated",
         OnboardingStep::tryMixed,
         take("Could you check the budget figures before I send them to the client?",
              "could you check the cifras del presupuesto before I enviárselas al cliente?", true),
         mailGaps,
         spanish,
         {TakeLine::gap(u8("cifras del presupuesto"), u8("budget figures")),
          TakeLine::gap(u8("enviárselas al cliente"), u8("send them to the client")), TakeLine::of(K::englishKept)}},
        {"translated with gaps",
         OnboardingStep::tryWithHelp,
         take("Could you check the budget figures before I send them to the client?",
              "Eh, could you check the cifras del presupuesto before I enviárselas al cliente?", true),
         mailGaps,
         spanish,
         {TakeLine::gap(u8("cifras del presupuesto"), u8("budget figures")),
          TakeLine::gap(u8("enviárselas al cliente"), u8("send them to the client")), TakeLine::of(K::englishKept)}},
        {"translated whole",
         OnboardingStep::tryWhole,
         take("The meeting is on Tuesday.", "eh la reunión es el martes", true),
         {},
         spanish,
         {TakeLine::saidInOther(QStringLiteral("Spanish")), TakeLine::fillers(1)}},
        {"change mind, kept second and took out",
         OnboardingStep::changeMind,
         take("The meeting moved to Wednesday.", "The meeting moved to Tuesday, no wait, Wednesday"),
         {},
         spanish,
         {TakeLine::keptSecond(QStringLiteral("Wednesday")), TakeLine::tookOut(QStringLiteral("no wait"))}},
        {"change mind, a lone wait",
         OnboardingStep::changeMind,
         take("Let's meet on Wednesday.", "Let's meet on Tuesday. Wait. WEDNESDAY"),
         {},
         dutch,
         {TakeLine::keptSecond(QStringLiteral("Wednesday")), TakeLine::tookOut(QStringLiteral("wait"))}},
        {"change mind, the cue left in",
         OnboardingStep::changeMind,
         take("Wednesday, no wait.", "Wednesday no wait"),
         {},
         dutch,
         {TakeLine::keptSecond(QStringLiteral("Wednesday"))}},
        // Both days typed: no change-mind note, so the take reads as an ordinary one.
        {"change mind, nothing taken back",
         OnboardingStep::changeMind,
         take("Tuesday, no wait, Wednesday.", "Tuesday no wait Wednesday"),
         {},
         dutch,
         {TakeLine::of(K::punctuation), TakeLine::of(K::allWordsKept)}},
        // Said in English: the other language's fillers are not counted.
        {"change mind, nothing taken back, with the other language's fillers",
         OnboardingStep::changeMind,
         take("Tuesday, no wait, Wednesday.", "eh Tuesday no wait Wednesday eh"),
         {},
         spanish,
         {TakeLine::of(K::punctuation)}},
        // The second cue said ("perdón") is not looked at once the first stayed in.
        {"change mind translated, the first cue left in",
         OnboardingStep::changeMind,
         take("Tuesday, no, perdón, Wednesday.", "martes, no, perdón, miércoles", true),
         {},
         spanish,
         {TakeLine::otherWordsInEnglish(QStringLiteral("Spanish"))}},
        {"change mind translated, with the sample",
         OnboardingStep::changeMind,
         take("The meeting moved to Wednesday.", "La reunión pasó al martes, no, perdón, al miércoles.", true),
         {},
         spanish,
         {TakeLine::keptSecond(u8("miércoles → Wednesday")), TakeLine::tookOut(u8("no, perdón"))}},
        {"change mind translated, without a sample",
         OnboardingStep::changeMind,
         take("The meeting moved to Wednesday.", "De vergadering is naar dinsdag, nee wacht, woensdag.", true),
         {},
         dutch,
         {TakeLine::keptSecond(QStringLiteral("Wednesday"))}},
        {"change mind translated, no note",
         OnboardingStep::changeMind,
         take("The meeting is on Tuesday.", "De vergadering is op dinsdag.", true),
         {},
         dutch,
         {TakeLine::saidInOther(QStringLiteral("Dutch"))}},
        // The coach's phrases said in the other language are no note of this step.
        {"change mind translated, no note, with the coach's phrases",
         OnboardingStep::changeMind,
         take("The meeting is on Tuesday.", "The vergadering is on Tuesday.", true),
         {{u8("vergadering"), u8("meeting")}},
         dutch,
         {TakeLine::otherWordsInEnglish(QStringLiteral("Dutch"))}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share no state, so one may be added or moved freely. The name in the trace
        // tells which one failed.
        EXPECT_EQ(PracticeNotes::lines(row.step, row.take, row.gaps, row.other), row.lines);
    }
}

// Runs the walkthrough itself on a test clock, with its two sources of languages replaced by
// fields that a test can change.
class OnboardingNotesTest : public ClockTest {
protected:
    std::unique_ptr<Onboarding> make()
    {
        Onboarding::Links links;
        // Both links read the fixture's fields when they are called, so a test may change profile
        // or system after make() and the same walkthrough sees the new value.
        links.languages = [this] { return profile; };
        links.systemLanguages = [this] { return system; };
        return std::make_unique<Onboarding>(std::move(links), defaults, *clock);
    }

    Defaults defaults;
    // Unset means the person has not answered the language question, and then the desktop's
    // languages decide.
    std::optional<QStringList> profile;
    // English alone leaves no other language to find, which is the starting point of the last
    // test.
    QStringList system{QStringLiteral("en-US")};
};

TEST_F(OnboardingNotesTest, ThePracticeShowsTheNotesOfTheOtherLanguage)
{
    profile = QStringList{QStringLiteral("es"), QStringLiteral("en")};
    auto onboarding = make();
    OnboardingPractice& practice = *onboarding->practice();
    // A step without a stored take has no notes, not even a fallback line.
    EXPECT_EQ(practice.lines(QStringLiteral("tryWithHelp")), QStringList());

    practice.store(OnboardingStep::tryWithHelp,
                   take("Could you check the budget figures before I send them to the client?",
                        "Could you check the cifras del presupuesto before I enviárselas al cliente?", true));
    // Without the coach's reading there are no gaps to name.
    const QString spanish = Onboarding::languageName(QStringLiteral("es"));
    // The raw text mixes English and Spanish, so the fallback is otherWordsInEnglish, not the
    // saidInOther line of a take spoken wholly in Spanish.
    EXPECT_EQ(practice.lines(QStringLiteral("tryWithHelp")),
              QStringList{TakeLine::otherWordsInEnglish(spanish).text()});

    CoachResult read;
    CoachTip lead;
    // Both the tip and the aside must be of kind gap to be turned into gap lines here.
    lead.kind = CoachTipKind::gap;
    lead.before = u8("cifras del presupuesto");
    lead.after = u8("budget figures");
    read.tip = lead;
    CoachAside aside;
    aside.kind = CoachTipKind::gap;
    aside.before = u8("enviárselas al cliente");
    // This wording does not occur in the typed text, but the target below does. The expected line
    // uses the target, so a gap with a target is named by it and not by after.
    aside.after = u8("send them to them");
    aside.target = u8("send them to the client");
    read.also = {aside};
    // The take is not stored again: attaching the coach's reading is enough to replace the
    // fallback with the gap lines.
    practice.storeTranslateRead(OnboardingStep::tryWithHelp, read);
    // The tip's gap comes first, then the aside's, then englishKept.
    EXPECT_EQ(
        practice.lines(QStringLiteral("tryWithHelp")),
        (QStringList{u8("cifras del presupuesto → budget figures"),
                     u8("enviárselas al cliente → send them to the client"), TakeLine::of(K::englishKept).text()}));

    // The language's fillers come from its sample.
    practice.store(OnboardingStep::tryMessage, take("Hi there", "eh hi there"));
    // "eh" counts as one filler only because the sample lists it. The capital H alone earns no
    // punctuation line. This call returns the TakeLine values, while practice.lines returns their
    // text.
    EXPECT_EQ(onboarding->lines(OnboardingStep::tryMessage), QList<TakeLine>{TakeLine::fillers(1)});
    // An unknown step name gives an empty list, not an error.
    EXPECT_EQ(practice.lines(QStringLiteral("nonsense")), QStringList());
}

TEST_F(OnboardingNotesTest, TheOtherLanguageFollowsTheAnswerThenTheDesktop)
{
    auto onboarding = make();
    EXPECT_EQ(onboarding->translateLanguage(), std::nullopt);
    // English is skipped whatever its region, and the region of the first other language is
    // dropped: "fr-CA" gives "fr".
    system = {QStringLiteral("en-GB"), QStringLiteral("fr-CA")};
    EXPECT_EQ(onboarding->translateLanguage(), QStringLiteral("fr"));
    // The answer wins although the desktop still lists French, and its code is kept whole, region
    // included.
    profile = QStringList{QStringLiteral("en"), QStringLiteral("pt-br")};
    EXPECT_EQ(onboarding->translateLanguage(), QStringLiteral("pt-br"));

    EXPECT_EQ(Onboarding::languageName(std::nullopt), localized("onboarding.languages.yours"));
    // The region plays no part in the name, so "pt-br" and "pt" read the same.
    EXPECT_EQ(Onboarding::languageName(QStringLiteral("pt-br")), Onboarding::languageName(QStringLiteral("pt")));
    EXPECT_FALSE(Onboarding::languageName(QStringLiteral("de")).isEmpty());
    // The name has to be a real word for the reader, not the code handed back.
    EXPECT_NE(Onboarding::languageName(QStringLiteral("de")), QStringLiteral("de"));
}
