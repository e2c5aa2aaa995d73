#pragma once

// The fixed tokens of the main window's kit: colours, backdrop paints and fonts. They do not
// follow the light or dark appearance (the main window is always drawn light). Reached from QML
// as the singleton `Frame` (`Frame.ink`, `Frame.caps`...) and from C++ as FrameTokens::ink().

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vq {

class FrameTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Frame)
    QML_SINGLETON
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor inkDeep READ inkDeep CONSTANT)
    Q_PROPERTY(QColor text2 READ text2 CONSTANT)
    Q_PROPERTY(QColor text3 READ text3 CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor faint READ faint CONSTANT)
    Q_PROPERTY(QColor line READ line CONSTANT)
    Q_PROPERTY(QColor rowLine READ rowLine CONSTANT)
    Q_PROPERTY(QColor groupFill READ groupFill CONSTANT)
    Q_PROPERTY(QColor soft READ soft CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentTint READ accentTint CONSTANT)
    Q_PROPERTY(QColor accentText READ accentText CONSTANT)
    Q_PROPERTY(QColor fixedDot READ fixedDot CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor poppy READ poppy CONSTANT)
    Q_PROPERTY(QColor bark READ bark CONSTANT)
    Q_PROPERTY(QColor avatar READ avatar CONSTANT)
    Q_PROPERTY(QColor statFill READ statFill CONSTANT)
    Q_PROPERTY(QColor statRule READ statRule CONSTANT)
    Q_PROPERTY(QColor levelReached READ levelReached CONSTANT)
    Q_PROPERTY(QColor levelAhead READ levelAhead CONSTANT)
    Q_PROPERTY(QColor stepChipFill READ stepChipFill CONSTANT)
    Q_PROPERTY(QColor stepChipTitle READ stepChipTitle CONSTANT)
    Q_PROPERTY(QColor stepRing READ stepRing CONSTANT)
    Q_PROPERTY(QColor panelFill READ panelFill CONSTANT)
    Q_PROPERTY(QColor chartFill READ chartFill CONSTANT)
    Q_PROPERTY(QColor slipLine READ slipLine CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onDark READ onDark CONSTANT)
    Q_PROPERTY(QColor edge READ edge CONSTANT)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    Q_PROPERTY(QColor rowHover READ rowHover CONSTANT)
    Q_PROPERTY(QColor navSelected READ navSelected CONSTANT)
    Q_PROPERTY(QColor navHover READ navHover CONSTANT)
    Q_PROPERTY(QColor navRule READ navRule CONSTANT)
    // The side of a sheet that holds its settings and steps.
    Q_PROPERTY(QColor sheetSide READ sheetSide CONSTANT)
    Q_PROPERTY(QColor struck READ struck CONSTANT)
    Q_PROPERTY(QColor tipBefore READ tipBefore CONSTANT)
    Q_PROPERTY(QColor warmTint READ warmTint CONSTANT)
    Q_PROPERTY(QColor alert READ alert CONSTANT)
    Q_PROPERTY(QColor knobShadow READ knobShadow CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor bannerFill READ bannerFill CONSTANT)
    Q_PROPERTY(QColor frost READ frost CONSTANT)
    Q_PROPERTY(QColor bubbleFill READ bubbleFill CONSTANT)
    Q_PROPERTY(QColor markFill READ markFill CONSTANT)
    Q_PROPERTY(QColor chipLine READ chipLine CONSTANT)
    Q_PROPERTY(QColor ownApp READ ownApp CONSTANT)
    Q_PROPERTY(QColor washSky READ washSky CONSTANT)
    Q_PROPERTY(QColor washSun READ washSun CONSTANT)
    Q_PROPERTY(QColor washSage READ washSage CONSTANT)
    // The dictionary's rows, life bar, learned toast, judgement panel and common-word card.
    Q_PROPERTY(QColor termResting READ termResting CONSTANT)
    Q_PROPERTY(QColor learnedGold READ learnedGold CONSTANT)
    // The dot of a day with wins in the coach's calendar.
    Q_PROPERTY(QColor winDot READ winDot CONSTANT)
    // The accent at 55 %: the charts' latest bar and the calendar's active days.
    Q_PROPERTY(QColor accentMuted READ accentMuted CONSTANT)
    // A habit's page: the asides and counts, the ring of an unmet condition, the badge's fill and
    // the panels' shadow.
    Q_PROPERTY(QColor habitCount READ habitCount CONSTANT)
    Q_PROPERTY(QColor openRing READ openRing CONSTANT)
    Q_PROPERTY(QColor badgeFill READ badgeFill CONSTANT)
    Q_PROPERTY(QColor panelShadow READ panelShadow CONSTANT)
    Q_PROPERTY(QColor termFacts READ termFacts CONSTANT)
    Q_PROPERTY(QColor lifeTrack READ lifeTrack CONSTANT)
    Q_PROPERTY(QColor lifeFill READ lifeFill CONSTANT)
    Q_PROPERTY(QColor toastText READ toastText CONSTANT)
    Q_PROPERTY(QColor whyFill READ whyFill CONSTANT)
    Q_PROPERTY(QColor whyTitle READ whyTitle CONSTANT)
    Q_PROPERTY(QColor whyLabel READ whyLabel CONSTANT)
    Q_PROPERTY(QColor whyValue READ whyValue CONSTANT)
    Q_PROPERTY(QColor commonWordFill READ commonWordFill CONSTANT)
    // The backdrop: a linear gradient from gradientStart to gradientEnd (unit coordinates of the
    // filled area, x from the leading edge, y from the top) through gradientStops, a list of
    // { position, color }.
    Q_PROPERTY(QVariantList gradientStops READ gradientStops CONSTANT)
    Q_PROPERTY(QPointF gradientStart READ gradientStart CONSTANT)
    Q_PROPERTY(QPointF gradientEnd READ gradientEnd CONSTANT)
    Q_PROPERTY(QColor glass READ glass CONSTANT)
    Q_PROPERTY(QColor glass2 READ glass2 CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QFont brand READ brand CONSTANT)
    Q_PROPERTY(QFont modalTitle READ modalTitle CONSTANT)
    Q_PROPERTY(QFont sheetTitle READ sheetTitle CONSTANT)
    Q_PROPERTY(QFont caps READ caps CONSTANT)
    Q_PROPERTY(QFont nav READ nav CONSTANT)
    Q_PROPERTY(QFont navSmall READ navSmall CONSTANT)
    Q_PROPERTY(QFont rowTitle READ rowTitle CONSTANT)
    Q_PROPERTY(QFont rowDetail READ rowDetail CONSTANT)
public:
    explicit FrameTokens(QObject* parent = nullptr) : QObject(parent) { }

    static QColor ink();
    static QColor inkDeep();
    static QColor text2();
    static QColor text3();
    static QColor muted();
    static QColor faint();
    static QColor line();
    static QColor rowLine();
    static QColor groupFill();
    static QColor soft();
    static QColor accent();
    static QColor accentTint();
    static QColor accentText();
    static QColor fixedDot();
    static QColor danger();
    static QColor poppy();
    static QColor bark();
    static QColor avatar();
    static QColor statFill();
    // The rule across the statistics card; the level bars reached and ahead.
    static QColor statRule();
    static QColor levelReached();
    static QColor levelAhead();
    // The get-started chip's capsule, its title, and the ring of a step not yet done.
    static QColor stepChipFill();
    static QColor stepChipTitle();
    static QColor stepRing();
    static QColor panelFill();
    static QColor chartFill();
    static QColor slipLine();
    // Fields, cards, lists, sheets and the switch knob.
    static QColor surface();
    // Text and symbols on a dark fill.
    static QColor onDark();
    // A field's border and the tab row's hairline.
    static QColor edge();
    // Between rows of a list.
    static QColor hairline();
    // Behind a row under the pointer.
    static QColor rowHover();
    // The sidebar: behind its selected row, behind a row under the pointer, and its rules.
    static QColor navSelected();
    static QColor navHover();
    static QColor navRule();
    static QColor sheetSide();
    // A correction's struck text.
    static QColor struck();
    // A finding chip's struck text and arrow.
    static QColor tipBefore();
    // The warm tag.
    static QColor warmTint();
    // The error banner's symbol and text.
    static QColor alert();
    // The switch knob's shadow.
    static QColor knobShadow();
    // Black, faded by the views that cast a shadow with it.
    static QColor shadow();
    // Under the washed banner.
    static QColor bannerFill();
    // The banner's close button.
    static QColor frost();
    // A style card's sample bubble, and the words it marks.
    static QColor bubbleFill();
    static QColor markFill();
    // An application chip's outline; the monogram of an application the person added, and the
    // add button's dashed outline.
    static QColor chipLine();
    static QColor ownApp();
    // The banners' washes.
    static QColor washSky();
    static QColor washSun();
    static QColor washSage();
    static QColor termResting();
    static QColor learnedGold();
    static QColor winDot();
    static QColor accentMuted();
    static QColor habitCount();
    static QColor openRing();
    static QColor badgeFill();
    static QColor panelShadow();
    static QColor termFacts();
    static QColor lifeTrack();
    static QColor lifeFill();
    static QColor toastText();
    static QColor whyFill();
    static QColor whyTitle();
    static QColor whyLabel();
    static QColor whyValue();
    static QColor commonWordFill();

    static QVariantList gradientStops();
    static QPointF gradientStart() { return {0.29, 0.0}; }
    static QPointF gradientEnd() { return {0.71, 1.0}; }
    static QColor glass();
    static QColor glass2();
    static QColor scrim();

    static QFont brand();
    static QFont modalTitle();
    static QFont sheetTitle();
    static QFont caps();
    static QFont nav();
    static QFont navSmall();
    static QFont rowTitle();
    static QFont rowDetail();
};

} // namespace vq
