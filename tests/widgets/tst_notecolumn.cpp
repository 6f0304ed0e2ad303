// SPDX-License-Identifier: GPL-3.0-or-later
// NoteColumn: notes one under another at an anchor's edge, a newer note of a kind in place of
// the older, those below moving up when one goes, and each within the anchor's width.

#include "NoteColumn.h"
#include "TransientLabel.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

class tst_NoteColumn : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_window.reset(); }
    void notesStandOneUnderAnother();
    void aLongNoteWrapsToTheAnchorsWidth_data();
    void aLongNoteWrapsToTheAnchorsWidth();

private:
    QRect anchorRect() const
    {
        return QRect(m_anchor->mapTo(m_window.get(), QPoint()), m_anchor->size());
    }

    // A window with a band at its top and the anchor below it, as the ribbon and the rows.
    std::unique_ptr<QWidget> m_window;
    QWidget *m_anchor = nullptr;
};

void tst_NoteColumn::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    auto *band = new QWidget;
    band->setFixedHeight(60);
    m_anchor = new QWidget;
    layout->addWidget(band);
    layout->addWidget(m_anchor);
    m_window->resize(400, 300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_NoteColumn::notesStandOneUnderAnother()
{
    NoteColumn notes(m_window.get(), m_anchor, Qt::AlignRight);
    const int first = notes.addSlot({QStringLiteral("First"), {}, 3, 60000});
    const int second = notes.addSlot({QStringLiteral("Second"), {}, 3, 60000});
    // The second slot's note stands at the top while the first has none.
    TransientLabel *lower = notes.show(second, QStringLiteral("second"), this);
    const QRect anchor = anchorRect();
    QCOMPARE(lower->geometry().topRight(), anchor.topRight());
    QCOMPARE(notes.shownBy(second), this);
    QVERIFY(!notes.label(first));
    // The first slot's note goes above it; the second moves down below it.
    TransientLabel *upper = notes.show(first, QStringLiteral("first"));
    QCOMPARE(upper->geometry().topRight(), anchor.topRight());
    QCOMPARE(lower->geometry().top(), upper->geometry().bottom() + 1 + NoteColumn::Gap);
    QCOMPARE(lower->geometry().right(), anchor.right());
    // A newer note of the first kind takes the older's place, in the same label.
    QCOMPARE(notes.show(first, QStringLiteral("first, again and longer")), upper);
    QCOMPARE(upper->text(), QStringLiteral("first, again and longer"));
    QCOMPARE(upper->geometry().right(), anchor.right());
    QVERIFY(!upper->geometry().intersects(lower->geometry()));
    // When the first goes, the second moves up to the top.
    upper->dismiss();
    QCOMPARE(lower->geometry().top(), anchor.top());
    // The anchor moved (the band above it hidden): the notes follow.
    m_window->layout()->itemAt(0)->widget()->hide();
    QTRY_COMPARE(anchorRect().top(), m_window->layout()->contentsMargins().top());
    QCOMPARE(lower->geometry().top(), anchorRect().top());
}

void tst_NoteColumn::aLongNoteWrapsToTheAnchorsWidth_data()
{
    QTest::addColumn<Qt::Alignment>("edge");
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("right") << Qt::Alignment(Qt::AlignRight);
}

void tst_NoteColumn::aLongNoteWrapsToTheAnchorsWidth()
{
    QFETCH(Qt::Alignment, edge);
    NoteColumn notes(m_window.get(), m_anchor, edge);
    const int slot = notes.addSlot({QStringLiteral("Note"), {}, 3, 60000});
    TransientLabel *label = notes.show(slot, QStringLiteral("a few words").repeated(20));
    const QRect anchor = anchorRect();
    QCOMPARE(label->width(), anchor.width());
    QVERIFY(label->wordWrap());
    QVERIFY(label->height() > 2 * label->fontMetrics().height());
    QVERIFY(anchor.contains(label->geometry()));
    // A short one stands on one line again, at the column's edge.
    notes.show(slot, QStringLiteral("short"));
    QVERIFY(!label->wordWrap());
    QVERIFY(label->width() < anchor.width());
    QCOMPARE(edge & Qt::AlignRight ? label->geometry().right() : label->geometry().left(),
             edge & Qt::AlignRight ? anchor.right() : anchor.left());
}

QTEST_MAIN(tst_NoteColumn)
#include "tst_notecolumn.moc"
