#include "intro/main_form.h"

void TMainForm::SceneLandscape() {
  DXInput1.UpdateInput();
  DXDraw.ClearBackBuffer();
}
