/*
 * Text lives in the port once one exists; focus and refusals involve the form too.
 */
#include "TEdit.h"

#include "TForm.h"

std::string TEdit::Text() const { return Port() ? Port()->Text() : text_; }

void TEdit::SetText(const std::string& text)
{
    text_ = text;
    if (Port()) Port()->SetText(text);
}

void TEdit::SetFocus()
{
    if (!Port()) return;
    // Before the port's SetFocus, so a FocusMovedTo it causes finds this field active and runs no
    // exit.
    if (TForm* form = Form()) form->Reactivate(*this);
    Port()->SetFocus();
}

void TEdit::SetRefused(const std::string& why)
{
    // Only a repeated clearing stops here; the same refusal twice goes through twice.
    if (why.empty() && refused_.empty()) return;
    refused_ = why;
    if (Port()) Port()->SetRefused(why);
    if (!why.empty() && !(Port() && Port()->RefusalIsHeard()))
        if (TForm* form = Form()) form->Announce(AccessibleName + ": " + why);
}

void TEdit::DoExit() { Fire(OnExit); }
