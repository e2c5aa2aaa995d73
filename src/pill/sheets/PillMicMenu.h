#pragma once

#include "pill/sheets/MicMenuState.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// The microphone menu above the pill's microphone button, driven by one press of that button: the
// press opens it, moving highlights the row under the pointer, and letting go over a row chooses
// it (anywhere else closes it with no choice). The menu itself takes no clicks: its rows report
// where they are drawn, and the press finds the row under a point from those frames. Points and
// frames are in the panel. Main thread.
class PillMicMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vq::MicMenuState* menu READ menu WRITE setMenu NOTIFY menuChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY rowsChanged)
    Q_PROPERTY(int hoveredIndex READ hoveredIndex NOTIFY rowsChanged)
    Q_PROPERTY(int dividerIndex READ dividerIndex NOTIFY rowsChanged)

public:
    explicit PillMicMenu(QObject* parent = nullptr) : QObject(parent) { }

    MicMenuState* menu() const { return m_menu; }
    void setMenu(MicMenuState* menu);

    // The id of the menu's row under `p`: the first row of the menu whose reported frame holds it;
    // none without a menu or over no row.
    static std::optional<QString> menuRow(const MicMenuState& menu, QPointF p);
    // A divider follows the row at `index`: the system default's row (empty id) in a menu of two
    // rows or more.
    static bool dividerAfter(const MicMenuState& menu, int index);

    // The ticked row, the highlighted row and the row a divider follows; -1 for none.
    int selectedIndex() const;
    int hoveredIndex() const;
    int dividerIndex() const;
    // The row at `index` of the menu was drawn at `frame`.
    Q_INVOKABLE void reportRow(int index, const QRectF& frame);
    Q_INVOKABLE void reportMenu(const QRectF& frame);

    // The press on the microphone button: began (opens the menu, once per press), moved to a
    // point, and ended at a point: on a row it chooses that row; elsewhere it closes the menu,
    // except that a plain click on the button (`onButton`) leaves the menu it opened open, and a
    // click on the button while the menu was open closes it.
    Q_INVOKABLE void pressBegan();
    Q_INVOKABLE void pressMoved(double x, double y);
    Q_INVOKABLE void pressEnded(double x, double y, bool onButton = false);
    // A screen reader pressed the row at `index`: it is chosen.
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void menuChanged();
    void rowsChanged();

private:
    int indexOf(const std::optional<QString>& id) const;

    QPointer<MicMenuState> m_menu;
    bool m_openAtPress = false; // the menu was open when the present press began
};

} // namespace vq
