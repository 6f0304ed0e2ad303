// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator can do with a result: copy it, print its sheet, and the result area's
// menu that offers both. Ctrl+C copies the result unless a field has selected text (the
// field copies that); Ctrl+Shift+C copies it everywhere; Ctrl+P prints once there is
// something to print, and says why not before. The menu opens by a right click on the result
// area, the Menu key or Shift+F10; opened by a key it starts on its first item. A field's own
// menu (a right click in it) is Qt's, in Persian and right to left.
//
// The actions read the result; the window shows it, and before a copy or a print takes the
// fields as they stand (ResultView).

#include "Printing.h"

#include <QObject>

#include <utility>

class Announcer;
class NoteColumn;
class QAction;
class QLineEdit;
class QMenu;
class QPoint;
class QShortcut;
class QWidget;
class Result;
struct Sheet;

/// The window as the result's actions meet it.
class ResultView
{
public:
    /// Takes the fields as leaving them would: the field being edited, and a date the result
    /// is not yet of. Returns what that changed that a screen reader has not heard yet (the
    /// corrections of the fields), which the caller says together with its own news: two
    /// announcements in a row leave a reader only the last.
    virtual QString takeFields() = 0;
    /// Whether the fields show other texts than at the start: printing such a date
    /// calculates it first.
    virtual bool fieldsEdited() const = 0;
    /// The result as copied, as text and as an HTML table.
    virtual QString resultText() const = 0;
    virtual QString resultHtml() const = 0;

protected:
    ~ResultView() = default;
};

class ResultActions : public QObject
{
    Q_OBJECT

public:
    /// The actions are the window's, the menu stands over the result area; messages go to
    /// the announcer, and the confirmations also to a slot of the window's notes. There is
    /// something to print once the result holds a calculation or the fields are edited.
    ResultActions(QWidget *window, ResultView &view, const Result &result, QWidget *resultArea,
                  Announcer *announcer, NoteColumn *notes);

    /// The result area's menu, made at the first call.
    QMenu *menu();

    /// A field whose Ctrl+C copies the result when it has no selected text, whose Menu key
    /// opens the result menu, and whose edits can make a date to print.
    void watchField(QLineEdit *field);

    /// Takes the fields, puts the result on the clipboard (as text, and as an HTML table)
    /// and says so; before any calculation it says there is nothing yet, as printing does.
    void copy();
    /// Prints the sheet through Qt's print dialog, or says why there is nothing to print; a
    /// print that fails is told in a message box. A correction of the fields is said first,
    /// and the dialog opens a moment after it, so that the dialog's burst of events does not
    /// make a screen reader drop it.
    void print();
    /// Opens the menu at the result area's leading edge, on its first item.
    void popUpByKey();
    /// The print module printing goes through; the installed one unless set.
    void setPrintModule(PrintModule module) { m_printModule = std::move(module); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void popUp(const QPoint &globalPosition);
    /// Enables the print action while there is something to print.
    void updatePrintable();
    void printSheet();
    /// Opens the print dialog once the correction said before it has reached a reader.
    void printSoon();
    /// Qt's print dialog over the window, then the sheet written where it chose.
    PrintOutcome printThroughDialog(const Sheet &sheet);
    /// Says that it is done: to a screen reader, and for a moment in a label among the
    /// window's notes, which needs no closing. A screen reader hears `spoken` before it (the
    /// corrections the action caused), in the same announcement.
    void confirm(const QString &text, const QString &spoken = QString());
    void tellFailure(const QString &text);
    /// Before any calculation (and nothing typed): says so at the result and to a reader.
    void tellNothingYet();

    QWidget *m_window;
    ResultView &m_view;
    const Result &m_result;
    QWidget *m_area;
    Announcer *m_announcer;
    PrintModule m_printModule;
    QAction *m_copy;
    QAction *m_print;
    QShortcut *m_printKey;
    // Kept for the window's life once made: a screen reader can read a menu only while its
    // objects stay the same from one opening to the next.
    QMenu *m_menu = nullptr;
    NoteColumn *m_notes;
    int m_confirmation;          // the notes' slot, whose label is made at the first confirmation
    bool m_printPending = false; // the print dialog opens once a correction has been said
};
