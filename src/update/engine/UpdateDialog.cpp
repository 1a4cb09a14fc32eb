/*
 * A dialog whose show methods each put it into one phase of the update flow, setting the heading,
 * message, notes, Download button and progress bar together. Its widgets belong to it through Qt
 * parenting. The user's choices leave only as signals: downloadRequested from the Download button,
 * and closeRequested whenever the dialog is rejected, by Close, Cancel or Escape. The text
 * accessors read back what is shown, for the engine.
 */
#include "update/engine/UpdateDialog.h"

#include "update/engine/ReleaseNotesDocument.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

UpdateDialog::UpdateDialog(QWidget *parent)
    : QDialog(parent), mHeading(new QLabel(this)), mMessage(new QLabel(this)),
      mNotes(new QTextEdit(this)), mNotesDocument(new ReleaseNotesDocument(this)),
      mProgress(new QProgressBar(this)), mDownload(new QPushButton(tr("Download"), this)),
      mClose(new QPushButton(tr("Close"), this)) {
    setWindowTitle(tr("Software Update"));
    setObjectName(QStringLiteral("updateDialog"));
    setMinimumWidth(460);

    QFont headingFont = mHeading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.15);
    mHeading->setFont(headingFont);
    mHeading->setObjectName(QStringLiteral("heading"));
    mHeading->setWordWrap(true);
    // Text from the feed is shown as it is, never as markup.
    mHeading->setTextFormat(Qt::PlainText);
    mMessage->setObjectName(QStringLiteral("status"));
    mMessage->setWordWrap(true);
    mMessage->setTextFormat(Qt::PlainText);
    // Status text can be selected, so an error message can be copied.
    mMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The labels keep their text's height; the notes take what room is left.
    mHeading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    mMessage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    mNotes->setObjectName(QStringLiteral("releaseNotes"));
    // The notes use ReleaseNotesDocument, so remote markup loads no images or style sheets.
    mNotes->setDocument(mNotesDocument);
    mNotes->setReadOnly(true);
    mNotes->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mNotes->setMinimumHeight(180);
    // Hidden until an update is offered.
    mNotes->hide();

    mProgress->setObjectName(QStringLiteral("progress"));
    mProgress->setTextVisible(false);

    mDownload->setObjectName(QStringLiteral("download"));
    mClose->setObjectName(QStringLiteral("close"));
    auto *buttons = new QDialogButtonBox(this);
    // The roles let the button box order the buttons the platform's way.
    buttons->addButton(mDownload, QDialogButtonBox::AcceptRole);
    buttons->addButton(mClose, QDialogButtonBox::RejectRole);
    connect(mDownload, &QPushButton::clicked, this, &UpdateDialog::downloadRequested);
    // Close goes through reject, so the button and Escape both emit closeRequested.
    connect(mClose, &QPushButton::clicked, this, &UpdateDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mHeading);
    layout->addWidget(mMessage);
    layout->addWidget(mNotes, 1);
    // Takes up the room of the notes while they are hidden.
    layout->addStretch(0);
    layout->addWidget(mProgress);
    layout->addWidget(buttons);
    // Hidden until showUpdate.
    mDownload->hide();
}

void UpdateDialog::reject() {
    // Emitted before the dialog closes, so the engine can stop its transfers first.
    emit closeRequested();
    QDialog::reject();
}

void UpdateDialog::setHeading(const QString &heading, const QString &message) {
    mHeading->setText(heading);
    mMessage->setText(message);
}

void UpdateDialog::setBusy(bool busy, const QString &closeText) {
    mProgress->setVisible(busy);
    // The close button is relabelled per phase: "Cancel" while busy, otherwise "Close" or "Not
    // Now".
    mClose->setText(closeText);
}

void UpdateDialog::showChecking(const QString &message) {
    setHeading(tr("Checking for updates…"), message);
    mNotes->hide();
    mDownload->hide();
    // No known end: the bar just shows that something is going on.
    mProgress->setRange(0, 0);
    setBusy(true, tr("Cancel"));
}

void UpdateDialog::showUpToDate(const QString &message) {
    setHeading(tr("You're up to date."), message);
    mNotes->hide();
    mDownload->hide();
    setBusy(false, tr("Close"));
}

void UpdateDialog::showUpdate(const QString &heading, const QString &message) {
    setHeading(heading, message);
    mNotes->show();
    mDownload->show();
    // Enabled again, since showDownloading disables it.
    mDownload->setEnabled(true);
    mDownload->setDefault(true);
    setBusy(false, tr("Not Now"));
}

void UpdateDialog::showReleaseNotes(const QString &text, bool html) {
    mNotesDocument->setNotes(text, html);
    mNotes->show();
}

void UpdateDialog::showReleaseNotesMessage(const QString &message) {
    mNotesDocument->setPlainText(message);
    mNotes->show();
}

void UpdateDialog::showDownloading(const QString &message) {
    setHeading(tr("Downloading the update…"), message);
    // Stays visible but disabled, so a second press cannot start another download.
    mDownload->setEnabled(false);
    // Indeterminate until the first progress report.
    mProgress->setRange(0, 0);
    setBusy(true, tr("Cancel"));
}

void UpdateDialog::setProgress(qint64 received, qint64 total) {
    // An unknown total leaves the bar as it is.
    if (total <= 0)
        return;
    mProgress->setRange(0, 1000);
    // Tenths of a percent: 3,000,000 of 12,000,000 bytes gives 250, and anything beyond the total
    // is capped at 1000.
    mProgress->setValue(static_cast<int>(std::min<qint64>(1000, received * 1000 / total)));
}

void UpdateDialog::showDownloaded(const QString &message) {
    setHeading(tr("The update is ready."), message);
    mDownload->hide();
    setBusy(false, tr("Close"));
}

void UpdateDialog::showError(const QString &heading, const QString &message) {
    setHeading(heading, message);
    mDownload->hide();
    setBusy(false, tr("Close"));
}

void UpdateDialog::showCancelled(const QString &message) {
    setHeading(tr("Cancelled."), message);
    mDownload->hide();
    setBusy(false, tr("Close"));
}

QString UpdateDialog::headingText() const {
    return mHeading->text();
}

QString UpdateDialog::messageText() const {
    return mMessage->text();
}

QString UpdateDialog::releaseNotesText() const {
    // Hidden notes read as empty text.
    return mNotes->isHidden() ? QString() : mNotesDocument->toPlainText();
}
