#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QString>
#include <functional>

class GlobalShortcut;
class QKeySequenceEdit;
class QLabel;
class QPushButton;

// "Keyboard shortcut…": the one key combination that hides the Desktop and
// brings it back. What it shows depends on what the session offers:
// - a key grab (X11): a field to press the keys in and a button to remove
//   them; keys another program holds are named in a line below and the
//   keys held before stay;
// - the desktop's portal: the keys the desktop bound, and a button that asks
//   the desktop (its own dialog);
// - neither: the command to bind in the desktop's own settings, and where.
class ShortcutDialog : public QDialog {
    Q_OBJECT

public:
    // Takes keys (empty: none) and keeps them; false, with the reason in
    // *why, when they cannot be had.
    using ApplyKeys = std::function<bool(const QKeySequence &keys, QString *why)>;

    // shortcut: the program's shortcut (not owned; it outlives the dialog).
    ShortcutDialog(GlobalShortcut *shortcut, ApplyKeys apply, QWidget *parent = nullptr);
    ~ShortcutDialog() override;

    // The text for a session without a global shortcut: the command, and
    // where the desktop named by currentDesktop (XDG_CURRENT_DESKTOP) binds
    // commands to keys.
    static QString HelpText(const QString &currentDesktop);

    // The field the keys are pressed in, the line that tells what happened,
    // and the remove / ask button (null where the session has none of them).
    QKeySequenceEdit *KeysField() const { return mKeys; }
    QLabel *StatusLine() const { return mStatus; }
    QLabel *HelpLine() const { return mHelp; }
    QPushButton *ActionButton() const { return mAction; }

    // Applies what the field holds now, as when the person stops typing.
    void ApplyField();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildKeyGrab();
    void BuildPortal();
    void BuildHelp();
    void ShowPortalTrigger();
    void ShowHelpIfBroken();
    void SetStatus(const QString &text);
    void GrabKeyboard(bool grab);

    GlobalShortcut *mShortcut;
    ApplyKeys mApply;
    QKeySequenceEdit *mKeys = nullptr;
    QLabel *mStatus = nullptr;
    QLabel *mHelp = nullptr;
    QLabel *mPortalNote = nullptr;
    bool mKeyboardGrabbed = false;
    QPushButton *mAction = nullptr;
};
