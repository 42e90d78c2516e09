#include "ui/main_window.h"

// The Help menu's commands, for the help viewer to fill. F1 is not bound yet: each
// window names its topic in the "helpContext" property (none for the About box).
void TForm_m::M_HelpClick() {}
void TForm_m::M_RulesClick() {}
void TForm_m::M_How_PlayClick() {}
