#pragma once

#include "HushtrayVersion.h"

#include <QDialog>

class QLabel;

// The About panel: the program's icon, name, version, credits and rights
// notice. One panel at most; a second request brings it forward.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *kApplicationName = "Hushtray";
    static constexpr const char *kVersion = HUSHTRAY_VERSION;
    static constexpr const char *kAuthor = "the Hushtray contributors";

    // Shows the panel, creating it when none is open (beside openedFrom when
    // given), and brings it forward.
    static void ShowOrRaise(const QWidget *openedFrom = nullptr);
    // The open panel, or nullptr.
    static AboutBox *Current();

    QString Credits() const;
    QString VersionText() const;

private:
    explicit AboutBox(QWidget *parent = nullptr);

    QLabel *mCredits = nullptr;
    QLabel *mVersion = nullptr;
};
