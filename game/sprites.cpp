#include "intro/main_form.h"

void TMainForm::CreateSprites() {}
