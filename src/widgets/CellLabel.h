#pragma once
// A label centred in its cell; a text wider than the cell is cut at the cell's edges and
// aligned to the right, so that the beginning of a right-to-left text stays visible.

#include <QLabel>

class CellLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CellLabel(QWidget *parent = nullptr);

    /// Whether the whole text fits the label's width.
    bool textFits() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
