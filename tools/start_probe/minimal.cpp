// The yardstick for the program's start: the least an SDL2 + FLTK program
// does before a dialog of the same size is on the screen. SDL's video is
// started as the program starts it; the dialog holds a box and two buttons.
// Closing the dialog ends it.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <SDL.h>

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
  Fl_Double_Window window(210, 193, "start probe - SETUP");
  Fl_Box box(8, 8, 193, 145, "minimal");
  Fl_Button start(8, 160, 89, 25, "Start");
  Fl_Button cancel(112, 160, 91, 25, "Cancel");
  window.end();
  window.show(argc, argv);
  const int result = Fl::run();
  SDL_Quit();
  return result;
}
