#pragma once

#include "coach/findings/CoachTip.h"
#include "core/WireValue.h"
#include "navigation/RichDetail.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// The identity of a pro tip.
enum class ProTipID {
    mixedLanguage,
    longHold,
    clickToOpen,
    transformsAfterSelection,
    barHandsFree,
    pasteFromBar,
    translateOnBar,
    barItself,
    transformProofread,
    transformPolish,
    transformPrompt,
    transformNativize,
};

// What a tip's bubble points at: two places on the pill, four on the floating bar.
enum class ProTipAnchor {
    pillTranslateButton,
    pillCapsule,
    barTranslate,
    barTransforms,
    barPaste,
    barResting
};

// The four transforms of selected text as the tips know them.
enum class TipTransform {
    proofread,
    polish,
    prompt,
    nativize
};

// A pro tip: which one it is and what it carries.
class ProTip {
public:
    enum class Kind {
        mixedLanguage,
        longHold,
        barHandsFree,
        barItself,
        transformOnBar,
        clickToOpen,
        transformsAfterSelection,
        pasteFromBar,
        translateOnBar,
    };

    static ProTip mixedLanguage(QString language, QList<GapWord> words);
    static ProTip longHold(std::optional<QString> press, QString finish);
    static ProTip barHandsFree(std::optional<QString> press);
    static ProTip barItself(bool translate);
    static ProTip transformOnBar(TipTransform transform);
    static ProTip clickToOpen() { return ProTip(Kind::clickToOpen); }
    static ProTip transformsAfterSelection() { return ProTip(Kind::transformsAfterSelection); }
    static ProTip pasteFromBar() { return ProTip(Kind::pasteFromBar); }
    static ProTip translateOnBar() { return ProTip(Kind::translateOnBar); }

    Kind kind() const { return m_kind; }
    const QString& language() const { return m_language; }
    const QList<GapWord>& words() const { return m_words; }
    const std::optional<QString>& press() const { return m_press; }
    const QString& finish() const { return m_finish; }
    bool translate() const { return m_translate; }
    TipTransform transform() const { return m_transform; }

    // The tip's identity: the case of the same name, or the transform's own tip.
    ProTipID id() const;
    // A card telling how to bind the hands-free key, for the hold tips when it is unbound.
    std::optional<RichDetail> detail() const;

    friend bool operator==(const ProTip&, const ProTip&) = default;

private:
    explicit ProTip(Kind kind) : m_kind(kind) { }
    Kind m_kind;
    QString m_language;
    QList<GapWord> m_words;
    std::optional<QString> m_press;
    QString m_finish;
    bool m_translate = false;
    TipTransform m_transform = TipTransform::proofread;
};

// A tip's identity as the ledger stores it: the case name.
template <>
struct WireTable<ProTipID> {
    static constexpr const char* name = "pro tip";
    static constexpr WireRow<ProTipID> rows[] = {{ProTipID::mixedLanguage, "mixedLanguage"},
                                                 {ProTipID::longHold, "longHold"},
                                                 {ProTipID::clickToOpen, "clickToOpen"},
                                                 {ProTipID::transformsAfterSelection, "transformsAfterSelection"},
                                                 {ProTipID::barHandsFree, "barHandsFree"},
                                                 {ProTipID::pasteFromBar, "pasteFromBar"},
                                                 {ProTipID::translateOnBar, "translateOnBar"},
                                                 {ProTipID::barItself, "barItself"},
                                                 {ProTipID::transformProofread, "transformProofread"},
                                                 {ProTipID::transformPolish, "transformPolish"},
                                                 {ProTipID::transformPrompt, "transformPrompt"},
                                                 {ProTipID::transformNativize, "transformNativize"}};
};

} // namespace vq
