#pragma once

#include "core/Clock.h"
#include "core/WireValue.h"
#include "dictionary/AddTermBox.h"
#include "dictionary/CategoryChipRows.h"
#include "dictionary/EntryRows.h"
#include "dictionary/NotKeptRows.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

class Defaults;
class LearningSettings;
class TermStore;

// The dictionary page's tabs.
enum class DictionaryFilter {
    all,
    learned,
    added,
    resting,
    notKept
};

template <>
struct WireTable<DictionaryFilter> {
    static constexpr const char* name = "dictionary tab";
    static constexpr WireRow<DictionaryFilter> rows[] = {{DictionaryFilter::all, "all"},
                                                         {DictionaryFilter::learned, "learned"},
                                                         {DictionaryFilter::added, "added"},
                                                         {DictionaryFilter::resting, "resting"},
                                                         {DictionaryFilter::notKept, "notKept"}};
};

// The dictionary page: the view state of one visit (tab, category, search, order, the open
// judgement) over the term store, the lists and counts worked out from it, the notes, and the
// store's requests that the page's rows, chips and menus ask for.
class DictionaryPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY changed)
    // The number after each tab's title by tab; none while signed out.
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY changed)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY changed)
    // A category's wire value, or empty for every category.
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(bool sortAZ READ sortAZ NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QString why READ why NOTIFY changed)
    Q_PROPERTY(bool insights READ insights NOTIFY changed)
    // "signedOut", "notKept", "empty" (no term at all), "none" (none passes) or "rows".
    Q_PROPERTY(QString listState READ listState NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool chipsShown READ chipsShown NOTIFY changed)
    // The filter chips after "everything": {value, title}.
    Q_PROPERTY(CategoryChipRows* filterChips READ filterChips CONSTANT)
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY changed)
    Q_PROPERTY(QString bannerTitle READ bannerTitle CONSTANT)
    Q_PROPERTY(QString learningOffText READ learningOffText NOTIFY changed)
    Q_PROPERTY(bool toastShown READ toastShown NOTIFY changed)
    Q_PROPERTY(QString toastLead READ toastLead NOTIFY changed)
    Q_PROPERTY(QString toastTerm READ toastTerm NOTIFY changed)
    Q_PROPERTY(QString toastTail READ toastTail NOTIFY changed)
    Q_PROPERTY(QString toastCategory READ toastCategory NOTIFY changed)
    Q_PROPERTY(EntryRows* entries READ entryRows CONSTANT)
    Q_PROPERTY(NotKeptRows* notKept READ notKeptRows CONSTANT)
    Q_PROPERTY(AddTermBox* addBox READ addBox CONSTANT)
public:
    static constexpr const char* kBannerKey = "dictionary.banner.dismissed";

    struct Links {
        std::function<bool()> signedIn;
        // The settings on their experimental section.
        std::function<void()> openLearningSettings;
    };

    // The narrowing of one visit.
    struct View {
        DictionaryFilter filter = DictionaryFilter::all;
        std::optional<TermCategory> category;
        QString query;
        bool sortAZ = false;
    };

    // The clock's wall time is now for the terms' rests and lives.
    DictionaryPageModel(TermStore& store, LearningSettings& settings, Defaults& defaults, Links links,
                        Clock& clock = Clock::shared(), QObject* parent = nullptr);
    ~DictionaryPageModel() override;

    // The store's terms through the tab, the category and the search, in the chosen order.
    static QList<DictionaryEntry> visibleEntries(const QList<DictionaryEntry>& entries, const View& view);
    static QList<DictionaryFilter> tabsFor(bool insights);
    // None while signed out; over the whole store otherwise.
    static std::optional<qsizetype> countOf(DictionaryFilter tab, const QList<DictionaryEntry>& entries,
                                            const QList<NotKeptForm>& notKept, bool signedIn);
    static QString emptyTextFor(const View& view);
    // The key of the note saying the dictionary learns nothing, or none.
    static const char* learningOffKey(bool contextAccuracy, bool learnFromFixes);

    bool signedIn() const;
    QStringList tabs() const;
    QVariantMap counts() const;
    QString filter() const { return toWire(m_view.filter); }
    void setFilter(const QString& filter);
    QString category() const;
    bool sortAZ() const { return m_view.sortAZ; }
    bool searching() const { return m_searching; }
    const QString& query() const { return m_view.query; }
    void setQuery(const QString& query);
    const QString& why() const { return m_why; }
    bool insights() const;
    QString listState() const;
    QString emptyText() const { return emptyTextFor(m_view); }
    bool chipsShown() const;
    CategoryChipRows* filterChips() const { return m_chips; }
    bool bannerShown() const;
    QString bannerTitle() const;
    QString learningOffText() const;
    bool toastShown() const;
    QString toastLead() const;
    QString toastTerm() const;
    QString toastTail() const;
    QString toastCategory() const;
    EntryRows* entryRows() const { return m_rows; }
    NotKeptRows* notKeptRows() const { return m_notKeptRows; }
    AddTermBox* addBox() const { return m_addBox; }

    // Draws that row as if the pointer were over it (pictures of the page).
    void setHoverTerm(const QString& term);

    Q_INVOKABLE QString tabTitle(const QString& tab) const;
    // The number after a tab's title; undefined while signed out.
    Q_INVOKABLE QVariant count(const QString& tab) const;
    Q_INVOKABLE void pickCategory(const QString& category);
    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void toggleSort();
    Q_INVOKABLE void toggleWhy(const QString& term);
    Q_INVOKABLE void dismissBanner();
    Q_INVOKABLE void openLearningSettings();
    // The page came on screen: the store fetches the dictionary again. And left it.
    Q_INVOKABLE void pageShown();
    Q_INVOKABLE void pageHidden();

    // The requests of rows, chips, menus and the toast, sent through the store.
    Q_INVOKABLE void rename(const QString& term, const QString& draft);
    Q_INVOKABLE void remove(const QString& term);
    Q_INVOKABLE void keep(const QString& term);
    Q_INVOKABLE void setCategory(const QString& term, const QString& category);
    Q_INVOKABLE void addNotKept(const QString& form);
    Q_INVOKABLE void undoLearned();
    Q_INVOKABLE void closeToast();
    // The category menu's items for a term: {value, title, checked}.
    Q_INVOKABLE QVariantList menuItems(const QString& current) const;
    // The empty card's sample chips, in their categories' colours: {text, fill, ink}.
    Q_INVOKABLE QVariantList sampleChips() const;

public Q_SLOTS:
    // Somebody signed in or out.
    void accountChanged() { update(); }

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> runAddNotKept(QPointer<DictionaryPageModel> page, TermStore* store, QString form);
    static QCoro::Task<void> runRefresh(TermStore* store, CancelToken visit);
    void update();

    TermStore& m_store;
    LearningSettings& m_settings;
    Defaults& m_defaults;
    Links m_links;
    Clock& m_clock;
    View m_view;
    bool m_searching = false;
    QString m_why;
    QString m_hoverTerm;
    CancelToken m_visit; // the refresh of this visit
    EntryRows* m_rows;
    NotKeptRows* m_notKeptRows;
    AddTermBox* m_addBox;
    CategoryChipRows* m_chips;
};

} // namespace vq
