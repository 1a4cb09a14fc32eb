/*
 * Gives each HudButton its accessibility interface. A factory, installed once, hands Qt a
 * HudButtonAccessible for any HudButton object. That interface names the button by its caption
 * when no accessible name is set, lists a press action first and answers it by queuing
 * HudButton::Press.
 */
#include "ui/button/HudButtonAccessible.h"

#include "ui/button/HudButton.h"

#include <mutex>

namespace {

QAccessibleInterface *makeInterface(const QString & /*className*/, QObject *object) {
    // Any other object gets null, so this factory answers only for HudButtons.
    if (auto *button = qobject_cast<HudButton *>(object))
        return new HudButtonAccessible(button);
    return nullptr;
}

} // namespace

HudButtonAccessible::HudButtonAccessible(HudButton *button)
    : QAccessibleWidget(button, QAccessible::Button) {}

void HudButtonAccessible::InstallFactory() {
    // However often this is called, the factory is installed a single time.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(makeInterface); });
}

HudButton *HudButtonAccessible::Button() const {
    return static_cast<HudButton *>(widget());
}

QString HudButtonAccessible::text(QAccessible::Text t) const {
    // An accessible name set on the widget wins; the caption is only the fallback.
    if (t == QAccessible::Name && Button()->accessibleName().isEmpty())
        return Button()->Caption;
    return QAccessibleWidget::text(t);
}

QStringList HudButtonAccessible::actionNames() const {
    // The press action comes first, ahead of the base class's actions.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void HudButtonAccessible::doAction(const QString &actionName) {
    // Pressed once the request is answered: the press runs its own short
    // event pass, and its Action may open a message box or close the panel.
    if (actionName == pressAction())
        QMetaObject::invokeMethod(Button(), &HudButton::Press, Qt::QueuedConnection);
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList HudButtonAccessible::keyBindingsForAction(const QString &actionName) const {
    if (actionName == pressAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
