// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A group of a ribbon page: its items stand in columns of a fixed number of rows, a large
// item takes a column of its own (RibbonGroupLayout), and the caption is drawn in a band
// along the bottom. Columns run from the leading edge, so a right-to-left group fills from
// the right. A page adds its groups (RibbonPage::addGroup).
//
// The group leads the keys of the radio items added to it, which can hold the keyboard focus:
// the arrows move it within the group, up and down in item order and left and right across its
// columns, Home and End to its first and last item, and Enter chooses the item as a click does.
// Tab, Shift+Tab and Escape leave the group through its holder (leftByKey).

#include <QWidget>

class QKeyEvent;
class RibbonGroupLayout;
class RibbonItem;

class RibbonGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int rows READ rows WRITE setRows)
    Q_PROPERTY(int firstRowOffset READ firstRowOffset WRITE setFirstRowOffset)

public:
    static constexpr int CaptionHeight = 17;

    /// How a key leaves the group's radio items: Tab, Shift+Tab or Escape.
    enum class Leave
    {
        Next,
        Previous,
        Back
    };
    Q_ENUM(Leave)

    explicit RibbonGroup(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int rows() const;
    void setRows(int rows);
    /// Top of the first row; each further row stands one item height lower.
    int firstRowOffset() const;
    void setFirstRowOffset(int offset);

    /// The items added, in order.
    QList<RibbonItem *> items() const;
    /// The item so many rows down and columns towards the trailing edge from the given one,
    /// in the columns as they stand; none past the first or last item. A move across into
    /// a shorter last column ends on its last item.
    RibbonItem *neighbour(const RibbonItem *item, int rowStep, int columnStep) const;
    /// The marked radio item, which takes the focus when the group is entered; none if no
    /// radio item is marked.
    RibbonItem *markedItem() const;
    /// Adds the item after the items so far: the group becomes its parent, places it in its
    /// columns and leads its keys.
    void addItem(RibbonItem *item);
    /// A key leaves the radio items: reported by leftByKey when someone takes it; false if
    /// no one does.
    bool leaveByKey(Leave how);

signals:
    /// Tab, Shift+Tab or Escape on a radio item: the group's holder moves the focus out of
    /// it, as out of any radio group, to what comes after it, before it, or back.
    void leftByKey(RibbonGroup::Leave how);

public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;

private:
    /// A key pressed on one of the items: true when the group took it, false when it goes on
    /// to the item.
    bool radioItemKey(RibbonItem *item, QKeyEvent *event);

    QString m_caption;
    RibbonGroupLayout *m_layout;
};
