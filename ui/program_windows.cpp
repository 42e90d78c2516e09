#include "ui/program_windows.h"

TProgramWindows::TProgramWindows(GameSettings& settings, TRunContext& run, TUserInteraction& interaction)
    : Form_m(settings, run, interaction), Statistic(Form_m), Form4(Form_m), AboutBox(Form_m) {
  Form_m.SetWindows(this);
}
