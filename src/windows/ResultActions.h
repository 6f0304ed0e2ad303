// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator can do with a result: copy it, print its sheet, and the result area's
// menu that offers both. Ctrl+C copies the result unless a field has selected text (the
// field copies that); Ctrl+Shift+C copies it everywhere; Ctrl+P prints once there is
// something to print, and says why not before. The menu opens by a right click on the result
// area, the Menu key or Shift+F10; opened by a key it starts on its first item. A field's own
// menu (a right click in it) is Qt's, in Persian and right to left.
//
// The window says what the result is through a Source; a copy or a print first lets the
// window take the fields as they stand (Source::commit).

#include "Printing.h"
#include "Sheet.h"

#include <QObject>

#include <functional>
#include <optional>
#include <utility>

class Announcer;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QShortcut;
class QWidget;

class ResultActions : public QObject
{
    Q_OBJECT

public:
    struct Source
    {
        std::function<void()> commit;                // takes the fields as leaving them would
        std::function<QString()> text;               // the result as copied
        std::function<std::optional<Sheet>()> sheet; // none while there is nothing to print
        std::function<QString()> fileName;           // the file a print to file is offered
        std::function<QString()> html;               // the result as copied, as a table
    };

    /// The actions are the window's, the menu stands over the result area; messages go to
    /// the announcer.
    ResultActions(QWidget *window, QWidget *resultArea, Announcer *announcer, Source source);

    QMenu *menu() const { return m_menu; }

    /// Whether there is something to print: enables the print action.
    void setPrintable(bool printable);
    /// A field whose Ctrl+C copies the result when it has no selected text, and whose Menu
    /// key opens the result menu.
    void watchField(QLineEdit *field);

    /// Takes the fields, puts the result on the clipboard (as text, and as an HTML table)
    /// and says so; before any calculation it says there is nothing yet, as printing does.
    void copy();
    /// Prints the sheet through Qt's print dialog, or says why there is nothing to print; a
    /// print that fails is told in a message box.
    void print();
    /// Opens the menu at the result area's leading edge, on its first item.
    void popUpByKey();
    /// The print module printing goes through; the installed one unless set.
    void setPrintModule(PrintModule module) { m_printModule = std::move(module); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void popUp(const QPoint &globalPosition);
    void printSheet();
    /// Says that it is done: to a screen reader, and for a moment in a label over the result
    /// area's leading corner, which needs no closing.
    void confirm(const QString &text);
    void tellFailure(const QString &text);
    /// Before any calculation (and nothing typed): says so at the result and to a reader.
    void tellNothingYet();

    QWidget *m_window;
    QWidget *m_area;
    Announcer *m_announcer;
    Source m_source;
    PrintModule m_printModule;
    QAction *m_copy;
    QAction *m_print;
    QShortcut *m_printKey;
    // Kept for the window's life: a screen reader can read a menu only while its objects
    // stay the same from one opening to the next.
    QMenu *m_menu;
    // Made at the first confirmation: nothing of it at start.
    QLabel *m_confirmation = nullptr;
    int m_confirmations = 0; // how many were shown: only the last one's time hides it
};
