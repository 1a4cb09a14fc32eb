#include "ui/panel/CloseButton.h"

CloseButton::CloseButton(QWidget *parent) : QAbstractButton(parent) {
    setAccessibleName(tr("Close"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CloseButton::paintEvent(QPaintEvent * /*event*/) {
    // The panel paints the close button under this widget.
}
