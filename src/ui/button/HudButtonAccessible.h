#pragma once

#include <QAccessibleWidget>

class HudButton;

// A HudButton for assistive technology: a push button named by its caption
// (or by its accessible name when one is set) whose press action presses it
// as Space does.
class HudButtonAccessible : public QAccessibleWidget {
public:
    explicit HudButtonAccessible(HudButton *button);

    // Makes Qt build this interface for every HudButton (once per program).
    static void InstallFactory();

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    HudButton *Button() const;
};
