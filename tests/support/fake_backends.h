#pragma once
// Test doubles for the input, audio and sound-library backends.

#include "platform/audio_device.h"
#include "platform/dxinput.h"
#include "platform/fmod.h"
#include "platform/memory_audio.h"
#include "platform/memory_input.h"
#include "support/fake_sound_library.h"

using TestInput = ScriptedInput;
using TestAudio = MemoryAudioDevice;
// Every track loads as a module and every call succeeds.
using TestSoundLibrary = FakeSoundLibrary;
