#pragma once

#include <QAbstractButton>

// The panel's close button as assistive technology and the focus chain see
// it: a push button named "Close" that clicks through to the panel's close.
// The panel paints the button itself and takes the pointer's presses on it
// directly, so this widget draws nothing, lets every mouse event through to
// the panel and never takes the focus.
class CloseButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CloseButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
