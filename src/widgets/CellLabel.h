// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label centred in its cell; a text wider than the cell is cut at the cell's edges and
// aligned to the right, so that the beginning of a right-to-left text stays visible.
//
// It stands where a QLabel would, for one line of plain text: what it saves is QLabel's full
// text layout in every size hint of the record rows' cells, more first-frame time than a
// replacement must save (measured in docs/performance.md).

#include <QWidget>

class CellLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit CellLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    /// Changes the text; the layout is told of the new width and a screen reader of the name.
    void setText(const QString &text);

    /// Whether the label tells a screen reader of a new text itself (it does unless told
    /// otherwise); a container that reads the label's text as part of its own reports it.
    void setReportsNameChanges(bool reports) { m_reportsNameChanges = reports; }

    /// Whether the whole text fits the label's width.
    bool textFits() const;

    /// One line of the text: its advance by the font's height, plus the margins. Layouts
    /// take only the height, as the label's width policy ignores the hint.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    bool m_reportsNameChanges = true;
};
