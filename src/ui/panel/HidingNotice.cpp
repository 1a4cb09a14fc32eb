/*
 * Provides a label, hidden at first, that shows a short warning while the desktop shows hidden
 * files, plus a static check made before hiding in a synced Desktop folder. Show sets the short
 * text, the tool tip and the accessible name from one sentence, and an empty sentence hides the
 * line. MayHide asks its question through the test hook when one is set, and otherwise through a
 * Yes/No box.
 */
#include "ui/panel/HidingNotice.h"

#include "core/HidingWarnings.h"
#include "platform/session/MessageBox.h"

#include <QMessageBox>

namespace {

std::function<bool(const QString &)> &AnswerForTesting() {
    static std::function<bool(const QString &)> answer;
    return answer;
}

} // namespace

HidingNotice::HidingNotice(QWidget *parent) : QLabel(parent) {
    setObjectName(QStringLiteral("hidingNotice"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // In the panel's light-on-dark look, in a smaller type: a remark.
    setStyleSheet(QStringLiteral("color: rgb(255, 214, 120); font-size: 10px;"));
    setContentsMargins(6, 0, 6, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void HidingNotice::Refresh() {
    Show(HidingWarnings::HiddenFilesShown());
}

void HidingNotice::Show(const QString &sentence) {
    // The line says it short; the whole sentence, naming the desktop, is
    // its tool tip and what a screen reader reads.
    setText(sentence.isEmpty() ? QString()
                               : tr("Desktop shows hidden files: hiding has no effect"));
    setToolTip(sentence);
    setAccessibleName(sentence);
    setVisible(!sentence.isEmpty());
}

bool HidingNotice::MayHide(const QByteArray &desktopFolder, QWidget *parent) {
    const QString risk = HidingWarnings::SyncRisk(desktopFolder);
    // When there is no risk, or a yes was already stored for this folder, hiding goes on without
    // asking.
    if (risk.isEmpty() || HidingWarnings::HidingConfirmed(desktopFolder))
        return true;
    const QString question = risk + QStringLiteral("\n\n") +
                             tr("Hide the items all the same? "
                                "Hushtray will not ask again for this folder.");
    bool yes = false;
    if (AnswerForTesting()) {
        yes = AnswerForTesting()(question);
    } else {
        yes = QMessageBox::question(parent, QStringLiteral("Hushtray"), question,
                                    QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
    }
    if (!yes)
        return false;
    QString why;
    // If storing the yes fails, the reason is shown, but the answer stands and hiding still goes
    // on.
    if (!HidingWarnings::ConfirmHiding(desktopFolder, &why))
        MessageBox::Show(why, parent);
    return true;
}

void HidingNotice::SetAnswerForTesting(std::function<bool(const QString &)> answer) {
    AnswerForTesting() = std::move(answer);
}
