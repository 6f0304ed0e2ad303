// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An item of a ribbon group that shows an action: a small or large button, a radio-style
// item, or a control item that draws a caption beside a field it holds as its child.
//
// Radio items can hold the keyboard focus, which their page gives them (they are no Tab
// stops); Space chooses such an item as a click does, and the group it is added to leads the
// other keys (RibbonGroup::addItem).
//
// The item keeps a caption of its own. It follows its action's caption only while the two
// agree (ignoring an access-key marker), so an item can keep a different caption for good.

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>

class QAction;

class RibbonItem : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(Kind kind READ kind WRITE setKind)

public:
    enum Kind
    {
        SmallButton,
        LargeButton,
        RadioButton,
        ControlItem
    };
    Q_ENUM(Kind)

    /// Width of the caption cell of a control item; the control stands to its right.
    static constexpr int ControlCaptionWidth = 40;
    static constexpr int RowHeight = 22;

    explicit RibbonItem(QWidget *parent = nullptr);

    /// The caption as set, access-key marker included; the item draws it without the marker.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    QAction *action() const { return m_action; }
    /// Links the item to an action. QWidget::addAction (as a form does) links it too.
    void setAction(QAction *action);

    /// Whether the radio mark is set: the linked action's checked state.
    bool isMarked() const;

    /// The field a control item holds: its first child widget.
    QWidget *control() const;

    /// Texts the item keeps room for whatever it shows, so that its group keeps its width
    /// while the caption changes: the item is as wide as the widest of them and its caption.
    void setReservedTexts(const QStringList &texts);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void actionEvent(QActionEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void followAction();
    void placeControl();

    QString m_caption;
    Kind m_kind = SmallButton;
    QPointer<QAction> m_action;
    QString m_knownActionText;
    QStringList m_reservedTexts;
};
