#pragma once
// A label centred in its cell; a text wider than the cell is cut at the cell's edges and
// aligned to the right, so that the beginning of a right-to-left text stays visible.

#include "TextWidth.h"

#include <QLabel>

class CellLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CellLabel(QWidget *parent = nullptr);

    /// Whether the whole text fits the label's width.
    bool textFits() const;

    /// One line of the text: its advance by the font's height, plus the margins. Layouts
    /// take only the height, as the label's width policy ignores the hint.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextWidth m_textWidth; // asked for on every paint
};
