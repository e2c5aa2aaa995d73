/*
 * Builds the card rows from the style choices and cleanup levels, using wire names as keys so that
 * a picked card can be turned back into its value.
 */
#include "style/StyleCards.h"

namespace vq::StyleCards {

QList<StyleCardItem> ofCategory(StyleCategory category, const WritingStyles& styles, const QString& signer,
                                bool withMarks)
{
    QList<StyleCardItem> cards;
    // Read once, then compared with every allowed choice to mark the selected card.
    const StyleChoice current = styles.choice(category);
    for (StyleChoice choice : category.allowedChoices()) {
        const StyleSample sample = choice.example(category, signer);
        cards.append({toWire(choice), choice.title(), choice.detail(category), sample.text,
                      withMarks ? sample.marks : QStringList(), choice == current});
    }
    return cards;
}

QList<StyleCardItem> ofCleanup(FormattingLevel current)
{
    QList<StyleCardItem> cards;
    // Cleanup samples carry no marks, so their bubbles never highlight anything.
    for (FormattingLevel level : FormattingLevel::allCases())
        cards.append({toWire(level), level.title(), level.shortDescription(), level.example(), {}, level == current});
    return cards;
}

} // namespace vq::StyleCards
