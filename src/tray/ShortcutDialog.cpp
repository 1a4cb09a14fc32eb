#include "tray/ShortcutDialog.h"

#include "platform/shortcuts/GlobalShortcut.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 420;

QLabel *Paragraph(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setMinimumWidth(kTextWidth);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ShortcutDialog::ShortcutDialog(GlobalShortcut *shortcut, ApplyKeys apply, QWidget *parent)
    : QDialog(parent), mShortcut(shortcut), mApply(std::move(apply)) {
    setWindowTitle(tr("Keyboard shortcut"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Paragraph(tr("One key combination hides everything on the Desktop, and "
                                   "pressing it again brings back exactly what it hid, as "
                                   "\"hushctl toggle\" does."),
                                this));
    switch (mShortcut ? mShortcut->Kind() : GlobalShortcut::Mechanism::None) {
    case GlobalShortcut::Mechanism::KeyGrab:
        BuildKeyGrab();
        break;
    case GlobalShortcut::Mechanism::DesktopPortal:
        BuildPortal();
        break;
    case GlobalShortcut::Mechanism::None:
        BuildHelp();
        break;
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void ShortcutDialog::BuildKeyGrab() {
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(tr("Shortcut:"), this);
    mKeys = new QKeySequenceEdit(mShortcut->Keys(), this);
    mKeys->setClearButtonEnabled(false);
    caption->setBuddy(mKeys);
    mAction = new QPushButton(tr("Remove"), this);
    mAction->setEnabled(!mShortcut->Keys().isEmpty());
    row->addWidget(caption);
    row->addWidget(mKeys, 1);
    row->addWidget(mAction);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addLayout(row);
    mStatus = Paragraph(mShortcut->Keys().isEmpty()
                            ? tr("Click the field and press the keys, such as Ctrl+Alt+H.")
                            : QString(),
                        this);
    layout->addWidget(mStatus);
    // One combination, not a sequence of them: the first one pressed counts.
    connect(mKeys, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence &keys) {
        if (keys.count() > 1)
            mKeys->setKeySequence(QKeySequence(keys[0]));
    });
    connect(mKeys, &QKeySequenceEdit::editingFinished, this, &ShortcutDialog::ApplyField);
    // Escape closes the window, as in every dialog, rather than becoming
    // the shortcut.
    mKeys->installEventFilter(this);
    // While the field has the focus it takes the whole keyboard: keys that
    // another program (or this one) holds would otherwise go to that
    // program, and could never be named as taken.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        GrabKeyboard(now != nullptr && (now == mKeys || mKeys->isAncestorOf(now)));
    });
    connect(mAction, &QPushButton::clicked, this, [this] {
        mKeys->clear();
        ApplyField();
    });
    mKeys->setFocus();
}

ShortcutDialog::~ShortcutDialog() {
    // QDialog's destructor hides the window, which takes the focus from the
    // field and makes it report an edit: nothing of this object may run then.
    disconnect(qApp, nullptr, this, nullptr);
    if (mKeys)
        mKeys->disconnect(this);
    GrabKeyboard(false);
}

void ShortcutDialog::GrabKeyboard(bool grab) {
    if (!mKeys || grab == mKeyboardGrabbed)
        return;
    mKeyboardGrabbed = grab;
    if (grab)
        mKeys->grabKeyboard();
    else
        mKeys->releaseKeyboard();
}

void ShortcutDialog::hideEvent(QHideEvent *event) {
    GrabKeyboard(false);
    QDialog::hideEvent(event);
}

bool ShortcutDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == mKeys && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        if (press->key() == Qt::Key_Escape && press->modifiers() == Qt::NoModifier) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShortcutDialog::ApplyField() {
    if (!mKeys)
        return;
    const QKeySequence wanted =
        mKeys->keySequence().isEmpty() ? QKeySequence() : QKeySequence(mKeys->keySequence()[0]);
    const QKeySequence held = mShortcut->Keys();
    if (wanted == held && !wanted.isEmpty())
        return;
    QString why;
    if (!mApply || !mApply(wanted, &why)) {
        // The keys held before stay, and the field says so.
        mKeys->setKeySequence(held);
        SetStatus(held.isEmpty() ? why
                                 //: %1 says why the keys cannot be used, %2 is the shortcut kept.
                                 : tr("%1 The shortcut stays %2.")
                                       .arg(why, held.toString(QKeySequence::NativeText)));
        return;
    }
    mAction->setEnabled(!wanted.isEmpty());
    SetStatus(wanted.isEmpty() ? tr("No shortcut: the keys are free for other programs again.")
                               //: %1 is a key combination such as Ctrl+Alt+H.
                               : tr("%1 now hides and restores the Desktop.")
                                     .arg(wanted.toString(QKeySequence::NativeText)));
}

void ShortcutDialog::BuildPortal() {
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    mStatus = Paragraph(QString(), this);
    layout->addWidget(mStatus);
    mPortalNote = Paragraph(tr("The desktop keeps this shortcut and asks for the keys in a "
                               "window of its own; its keyboard settings can change them."),
                            this);
    layout->addWidget(mPortalNote);
    mAction = new QPushButton(tr("Ask the desktop…"), this);
    layout->addWidget(mAction, 0, Qt::AlignLeft);
    connect(mAction, &QPushButton::clicked, mShortcut, &GlobalShortcut::Ask);
    connect(mShortcut, &GlobalShortcut::TriggerChanged, this, &ShortcutDialog::ShowPortalTrigger);
    connect(mShortcut, &GlobalShortcut::Failed, this, [this](const QString &why) {
        SetStatus(why);
        ShowHelpIfBroken();
    });
    ShowPortalTrigger();
    ShowHelpIfBroken();
}

void ShortcutDialog::ShowHelpIfBroken() {
    // The portal said it has global shortcuts, but no session came: the
    // command works all the same.
    if (mShortcut->Problem().isEmpty() || mHelp)
        return;
    SetStatus(mShortcut->Problem());
    // What the portal would have done does not apply.
    mPortalNote->hide();
    mAction->hide();
    BuildHelp();
    adjustSize();
}

void ShortcutDialog::ShowPortalTrigger() {
    const QString trigger = mShortcut->Trigger();
    if (!mShortcut->Problem().isEmpty() && trigger.isEmpty())
        return;
    SetStatus(trigger.isEmpty() ? tr("The desktop has no keys for it yet.")
                                //: %1 is the keys as the desktop names them.
                                : tr("Shortcut: %1").arg(trigger));
}

void ShortcutDialog::SetStatus(const QString &text) {
    mStatus->setText(text);
    // The window grows with a longer line instead of cutting it off.
    if (isVisible())
        adjustSize();
}

void ShortcutDialog::BuildHelp() {
    // A sway started by hand may leave XDG_CURRENT_DESKTOP unset; its
    // socket's variable tells it all the same.
    QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    if (desktop.isEmpty() && !qEnvironmentVariableIsEmpty("SWAYSOCK"))
        desktop = QStringLiteral("sway");
    mHelp = Paragraph(HelpText(desktop), this);
    mHelp->setTextFormat(Qt::PlainText);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // Above the Close button when the window is built already.
    layout->insertWidget(mAction ? layout->indexOf(mAction) + 1 : layout->count(), mHelp);
}

QString ShortcutDialog::HelpText(const QString &currentDesktop) {
    const QString intro =
        tr("This desktop gives programs no keyboard shortcuts of their own. Bind the command\n\n"
           "    hushctl toggle\n\n"
           "to keys in the desktop's settings.");
    const QStringList desktops = currentDesktop.toLower().split(QLatin1Char(':'));
    QString where;
    if (desktops.contains(QLatin1String("sway"))) {
        where = tr("In sway, add a line such as this to ~/.config/sway/config, then reload "
                   "sway (Super+Shift+C):\n\n"
                   "    bindsym $mod+Alt+h exec hushctl toggle");
    } else if (desktops.contains(QLatin1String("gnome"))) {
        where = tr("In GNOME: Settings → Keyboard → View and Customize Shortcuts → Custom "
                   "Shortcuts → \"+\". Name: Hide the Desktop; Command: hushctl toggle; then "
                   "\"Set Shortcut…\" and the keys.");
    } else {
        where = tr("Most desktops have this under Keyboard → Shortcuts → Custom Shortcuts in "
                   "their settings; sway and i3 bind it in their config file with a line such "
                   "as \"bindsym $mod+Alt+h exec hushctl toggle\".");
    }
    return intro + QStringLiteral("\n\n") + where;
}
