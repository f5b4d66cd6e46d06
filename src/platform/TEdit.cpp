#include "TEdit.h"

std::string TEdit::Text() const { return Port() ? Port()->Text() : text_; }

void TEdit::SetText(const std::string& text)
{
    text_ = text;
    if (Port()) Port()->SetText(text);
}

void TEdit::SetFocus()
{
    if (Port()) Port()->SetFocus();
}

void TEdit::DoExit() { Fire(OnExit); }
