#pragma once
// SIGTERM (logout, shutdown, `kill`) and SIGINT (Ctrl+C) end the program at
// any moment, as its close box would: the setup dialog gives Cancel, an
// open message box closes and no other opens (after a start-up box neither
// the intro window nor its music comes), and the intro window closes,
// freeing its music, before the sound device is shut. The handler only
// notes the request; each of those loops looks for it between events.

// Installs the handler for both signals; before SDL starts, so SDL keeps
// its hands off them.
void InstallEndRequest();
// A signal asked the program to end.
bool EndRequested();
