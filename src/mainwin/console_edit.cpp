#include "console_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace kolde_sub {

ConsoleEdit::ConsoleEdit(QWidget* parent)
    : QTextEdit(parent)
{
    // Read only, and so without the control's own paste, drop, cut, undo
    // and deletion; the caret still shows and moves by the keys. Nothing is
    // dropped on it: a selected group pressed and moved a little would
    // otherwise drop itself into the typed line. A selection may still be
    // dragged out to another program.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAcceptDrops(false);
    viewport()->setCursor(Qt::IBeamCursor);
}

void ConsoleEdit::hand_over(const QString& text)
{
    if (on_paste && !text.isEmpty())
        on_paste(text);
}

void ConsoleEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste)) {
        e->accept();
        hand_over(QGuiApplication::clipboard()->text());
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void ConsoleEdit::mousePressEvent(QMouseEvent* e)
{
    QTextEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ShiftModifier))
        ensureCursorVisible();
}

void ConsoleEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QTextEdit::mouseReleaseEvent(e);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (e->button() == Qt::MiddleButton && clipboard->supportsSelection())
        hand_over(clipboard->text(QClipboard::Selection));
}

void ConsoleEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // What the input method composes is typed when it is committed.
    e->accept();
    hand_over(e->commitString());
}

}  // namespace kolde_sub
