#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The Desktop's side of hiding it while the screen is shared: one "Hide all"
// with its record when a share starts, and when sharing has ended, a restore
// of exactly what that hide hid. Everything that ties the two together is
// the token a Hide hands back, so that a restore never shows what the
// person hid by other means, before or during the share.
class SharingAutoHide {
public:
    // What one Hide did, for the Restore that undoes it: the id of its run
    // in the Desktop's hide record, and the hidden names of the items it hid.
    struct Token {
        QByteArray runId;
        std::vector<QByteArray> hiddenNames;
        bool IsEmpty() const { return hiddenNames.empty(); }
    };

    struct HideOutcome {
        Token token;
        // Nothing was shown on the Desktop: nothing was hidden or recorded.
        bool alreadyHidden = false;
        // Why the hide stopped or could not be recorded; the token still
        // holds every item hidden before.
        QString failure;
    };

    struct RestoreOutcome {
        // The names the shown items have now.
        std::vector<QByteArray> shown;
        // Why an item could not be shown (the first one); those items stay
        // hidden and recorded, the others are shown all the same.
        QString failure;
    };

    // For the Desktop folder at desktopFolder (raw bytes).
    explicit SharingAutoHide(QByteArray desktopFolder);

    const QByteArray &Desktop() const { return mDesktop; }

    // A "Hide all" of the Desktop, as the panel's button and hushctl
    // hide-all do: a run of its own in the Desktop's hide record, written
    // before the first rename, so that "Restore Desktop" can still give its
    // items back when no Restore follows (the program ended during the
    // share, even by a kill). Nothing happens when the Desktop shows no item.
    HideOutcome Hide() const;

    // Shows the items of token's run that are still hidden under the name
    // the hide gave them, are the same items and are still in the record,
    // and drops them from the record. An item shown, hidden by hand or
    // renamed since stays as it is, and so does every item of another run.
    RestoreOutcome Restore(const Token &token) const;

private:
    QByteArray mDesktop;
};
