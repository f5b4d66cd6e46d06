/*
 * Keeps the text in text_ until a port exists; from then on reads come from the port.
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
    if (TForm* form = Form()) form->Reactivate(*this);
    Port()->SetFocus();
}

void TEdit::DoExit() { Fire(OnExit); }
