#include "core/SharingAutoHide.h"

#include "core/DesktopRestore.h"
#include "core/HideRecord.h"
#include "core/HideRecordError.h"
#include "core/IconPlaceKeeper.h"
#include "core/RecordedHideAll.h"
#include "platform/files/DesktopFolderError.h"

namespace {

QString Reason(const std::exception &error) {
    return QString::fromUtf8(error.what());
}

} // namespace

SharingAutoHide::SharingAutoHide(QByteArray desktopFolder) : mDesktop(std::move(desktopFolder)) {}

SharingAutoHide::HideOutcome SharingAutoHide::Hide() const {
    const RecordedHideAll::Outcome hidden =
        RecordedHideAll::Run(mDesktop, QStringLiteral("screen-share"));
    HideOutcome outcome;
    outcome.alreadyHidden = hidden.alreadyHidden;
    outcome.failure = hidden.failure;
    outcome.token.runId = hidden.runId;
    outcome.token.hiddenNames = hidden.hiddenNames;
    return outcome;
}

SharingAutoHide::RestoreOutcome SharingAutoHide::Restore(const Token &token) const {
    RestoreOutcome outcome;
    if (token.IsEmpty())
        return outcome;
    try {
        // Only this run's items: what the person hid before, or by a Hide all
        // of their own during the share, stays hidden; what they showed or
        // hid by hand since is no longer recorded.
        HideRecord record(mDesktop);
        const DesktopRestore::Outcome restored = DesktopRestore::Run(record, token.runId);
        outcome.shown = restored.shown;
        IconPlaceKeeper::AfterShow(mDesktop, restored.shown);
        if (!restored.ok)
            outcome.failure = restored.failure;
    } catch (const HideRecordError &e) {
        outcome.failure = Reason(e);
    } catch (const DesktopFolderError &e) {
        outcome.failure = Reason(e);
    }
    return outcome;
}
