#include "ui/main_window.h"

// Commands of the turn flow, the human's actions, saved games and statistics. They are
// wired to their menu items and buttons already; their behaviour comes with those parts.
void TForm_m::G_NewGame() {}
void TForm_m::P_Play() {}
void TForm_m::P_Drop() {}
void TForm_m::P_OpenAll() {}
void TForm_m::BetPlusExecute() {}
void TForm_m::BetMinusExecute() {}
void TForm_m::M_SaveClick() {}
void TForm_m::M_LoadClick() {}
void TForm_m::M_ShowStat() {}
void TForm_m::Timer1Timer() {}
