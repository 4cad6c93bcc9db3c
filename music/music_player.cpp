#include "intro/main_form.h"
#include "intro/program_vars.h"

void TMainForm::StartMusic() { CurrentTrack = 0; }
void TMainForm::playmuz() {}
void TMainForm::CheckTrackKeys() {}
void TMainForm::FormClose() {}
