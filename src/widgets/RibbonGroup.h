#pragma once
// A group of a ribbon page: its items stand in columns of a fixed number of rows, a large
// item takes a column of its own, and the caption is drawn in a band along the bottom.
// Columns run from the leading edge, so a right-to-left group fills from the right.

#include "TextWidth.h"

#include <QWidget>

class RibbonItem;

class RibbonGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int rows READ rows WRITE setRows)
    Q_PROPERTY(int firstRowOffset READ firstRowOffset WRITE setFirstRowOffset)

public:
    static constexpr int CaptionHeight = 17;

    explicit RibbonGroup(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int rows() const { return m_rows; }
    void setRows(int rows);
    /// Top of the first row; each further row stands one item height lower.
    int firstRowOffset() const { return m_firstRowOffset; }
    void setFirstRowOffset(int offset);

    /// The items in the order they were added.
    QList<RibbonItem *> items() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// Places the items and returns the width they need.
    int arrange(bool place);

    QString m_caption;
    int m_rows = 3;
    int m_firstRowOffset = 2;
    TextWidth m_captionWidth;
};
