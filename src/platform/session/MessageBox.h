#pragma once

#include <QString>
#include <functional>

class QWidget;

// The modal alert the program shows for a failure: one text, one button.
namespace MessageBox {

// Shows the text and returns when the user has dismissed it.
void Show(const QString &text, QWidget *parent = nullptr);

// Tests receive the texts instead of a modal dialog; an empty function
// restores the dialog.
void SetHandlerForTesting(std::function<void(const QString &)> handler);

} // namespace MessageBox
