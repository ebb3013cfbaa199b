/*
 * Builds the two network notices and the hover face they share. HoverButtonDialog watches one
 * button: the first mouse move over it greys the button, and a move the dialog receives outside it
 * restores the default palette. noconnectmsg is a modal box whose single button closes it. message
 * stays on top; its constructor starts a one-second timer and may play the alarm through the
 * shared player, then each tick dims or relights the label until the 180th tick closes it. A
 * static QPointer tracks the open loss notice, so showing a new one first closes the old.
 */
#include "notices.h"

#include "core/logging.h"
#include "core/settings.h"
#include "core/shared.h"

#include "platform/sound.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kolde_sub {

namespace {

const QColor hover_grey = bgr_color(0x808080);
// The loss notice's text between its blinks: dimmed, still readable.
const QColor dimmed_text = bgr_color(0x808080);

// Created on first call and shared by every message; while it holds no function, Form_Load uses
// platform::play_and_wait instead.
AlarmPlayer& alarm_player()
{
    static AlarmPlayer player;
    return player;
}

QPixmap warning_picture()
{
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48);
}

}  // namespace

// ------------------------------------------------------------ hover button

HoverButtonDialog::HoverButtonDialog(QWidget* parent) : QDialog(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_DeleteOnClose);  // each use is a fresh window
}

void HoverButtonDialog::watch_button(QPushButton* button)
{
    button_ = button;
    // Mouse tracking lets MouseMove reach the filter without a pressed button. Only the last
    // button given is kept in button_.
    button_->setMouseTracking(true);
    button_->setAutoFillBackground(true);
    button_->installEventFilter(this);
}

bool HoverButtonDialog::eventFilter(QObject* watched, QEvent* event)
{
    // hover_ works as a flag, so the palette is set once on entering rather than on every move;
    // the event still goes on to the button.
    if (watched == button_ && event->type() == QEvent::MouseMove && hover_ == 0) {
        QPalette p = button_->palette();
        p.setColor(QPalette::Button, hover_grey);
        button_->setPalette(p);
        hover_ = 1;
    }
    return QDialog::eventFilter(watched, event);
}

void HoverButtonDialog::mouseMoveEvent(QMouseEvent* e)
{
    // A move the button passed on to the window is still over the button.
    const bool over_button = button_ != nullptr && button_->geometry().contains(e->position().toPoint());
    // button_'s geometry is in the dialog's coordinates, the same as the event's position, because
    // the button is the dialog's child.
    if (hover_ != 0 && button_ != nullptr && !over_button) {
        button_->setPalette(QPalette());
        hover_ = 0;
    }
    QDialog::mouseMoveEvent(e);
}

// ------------------------------------------------------------ noconnectmsg

noconnectmsg::noconnectmsg(QWidget* parent) : HoverButtonDialog(parent)
{
    setObjectName(QStringLiteral("noconnectmsg"));
    setWindowTitle(QStringLiteral(" KOLDE"));
    setModal(true);
    Picture1 = new QLabel(this);
    Picture1->setPixmap(warning_picture());
    Label1 = new QLabel(QStringLiteral("インターネットに接続できません"), this);
    Command1 = new QPushButton(QStringLiteral("確　認"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(Picture1);
    row->addWidget(Label1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    watch_button(Command1);
    // With WA_DeleteOnClose, closing also deletes the dialog.
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);
}

void noconnectmsg::showEvent(QShowEvent* e)
{
    HoverButtonDialog::showEvent(e);
    // Focus goes to the button on each show, so a key press reaches it at once.
    Command1->setFocus();
}

// ----------------------------------------------------------------- message

message::message(QWidget* parent) : HoverButtonDialog(parent)
{
    setObjectName(QStringLiteral("message"));
    setWindowTitle(QStringLiteral(" KOLDE"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    image = new QLabel(this);
    image->setPixmap(warning_picture());
    lbl = new QLabel(QStringLiteral("通信エラーが発生しました"), this);
    lbl->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    // Keeps the label's own colour so that light_text can restore it after a dim.
    lit_text_ = lbl->palette().color(QPalette::WindowText);
    cmd = new QPushButton(QStringLiteral("確　認"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(image);
    row->addWidget(lbl, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(cmd, 0, Qt::AlignHCenter);
    watch_button(cmd);
    connect(cmd, &QPushButton::clicked, this, &QDialog::close);
    Timer = new QTimer(this);
    connect(Timer, &QTimer::timeout, this, &message::Timer_Timer);
    // Runs before show(), so the alarm plays and is waited for before the notice appears.
    Form_Load();
}

void message::Form_Load()
{
    Timer->setInterval(1000);
    Timer->start();
    const QString alarm = program_path(QStringLiteral("sound/error.wav"));
    if (setting_bool(key::disconnect_alarm) && file_exists(alarm)) {
        const AlarmPlayer& player = alarm_player();
        const QPointer<message> self(this);
        // A player that was put in plays alone. Otherwise play_and_wait gets a check that turns
        // false once this notice is destroyed. A false result is only logged.
        if (!(player ? player(alarm) : platform::play_and_wait(alarm, 1500, [self] { return !self.isNull(); })))
            qCDebug(lc_startup) << "the alarm" << alarm << "did not report its end";
    }
    // The blink went on during the sound; it starts over with the count, so
    // the notice appears with its text lit.
    ticks = 0;
    light_text(true);
}

void message::light_text(bool lit)
{
    QPalette p = lbl->palette();
    p.setColor(QPalette::WindowText, lit ? lit_text_ : dimmed_text);
    lbl->setPalette(p);
}

void message::showEvent(QShowEvent* e)
{
    HoverButtonDialog::showEvent(e);
    cmd->setFocus();
}

void message::Timer_Timer()
{
    ++ticks;
    // The text blinks with a period of two seconds. It is dimmed, never
    // hidden: a notice caught between two blinks still says what happened.
    light_text(ticks % 2 == 0);
    // At the 1000 ms interval, 180 ticks come about three minutes after Form_Load; the notice then
    // closes and is deleted.
    if (ticks >= 180) {
        Timer->stop();
        close();
    }
}

namespace {

QPointer<message>& loss_notice()
{
    // The QPointer turns null once the notice is deleted, so network_loss_notice returns null
    // after a close.
    static QPointer<message> notice;
    return notice;
}

}  // namespace

message* network_loss_notice() { return loss_notice().data(); }

message* show_network_loss_notice()
{
    // The previous notice is closed first and its pointer overwritten, so only the newest one is
    // tracked. The new one has no parent and is a top-level window.
    close_network_loss_notice();
    auto* m = new message;
    loss_notice() = m;
    m->show();
    return m;
}

void set_alarm_player(AlarmPlayer player) { alarm_player() = std::move(player); }

void close_network_loss_notice()
{
    if (message* notice = network_loss_notice())
        notice->close();
}

}  // namespace kolde_sub
