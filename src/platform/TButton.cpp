/*
 * Hands a press on to OnClick through the control's Fire.
 */
#include "TButton.h"

void TButton::Click() { Fire(OnClick); }
