/*
 * One atomic flag links the signal handler to the loops that poll it.
 */
#include "app/end_request.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> requested{false};
// A lock could deadlock if the signal interrupted its holder.
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void NoteEndRequest(int /*signal*/) { requested.store(true); }

}  // namespace

void InstallEndRequest() {
  std::signal(SIGINT, NoteEndRequest);
  std::signal(SIGTERM, NoteEndRequest);
}

bool EndRequested() { return requested.load(); }
