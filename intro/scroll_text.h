#pragma once
// The greeting that scrolls along the bottom of the landscape.

#include <string>

// Code page 1251, one byte per character.
std::string GreetingText();
