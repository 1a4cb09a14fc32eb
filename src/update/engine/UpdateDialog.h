#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class ReleaseNotesDocument;

// The updater's window: one heading, one message, the release notes of an
// offered version, a progress bar and the buttons. It only shows what the
// updater tells it and reports the user's choices.
class UpdateDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateDialog(QWidget *parent = nullptr);

    void showChecking(const QString &message);
    void showUpToDate(const QString &message);
    // A newer version is offered; "Download" becomes available.
    void showUpdate(const QString &heading, const QString &message);
    void showReleaseNotes(const QString &text, bool html);
    // A note in place of the release notes (loading, none, failed).
    void showReleaseNotesMessage(const QString &message);
    void showDownloading(const QString &message);
    void setProgress(qint64 received, qint64 total);
    void showDownloaded(const QString &message);
    void showError(const QString &heading, const QString &message);
    void showCancelled(const QString &message);

    QString headingText() const;
    QString messageText() const;
    QString releaseNotesText() const;

signals:
    void downloadRequested();
    // The window was closed (or "Cancel" pressed).
    void closeRequested();

public slots:
    void reject() override;

private:
    void setHeading(const QString &heading, const QString &message);
    void setBusy(bool busy, const QString &closeText);

    QLabel *mHeading;
    QLabel *mMessage;
    QTextEdit *mNotes;
    ReleaseNotesDocument *mNotesDocument;
    QProgressBar *mProgress;
    QPushButton *mDownload;
    QPushButton *mClose;
};
