#pragma once

// Matching keys of the scheme's keyboard tables. Each action there is bound to
// a key and, often, to its twin on the numeric keypad: the digit or sign the
// keypad key sends while NumLock is on, which Qt reports with the keypad
// modifier. A key is given as a Qt key code (Qt::Key).

#include <Qt>

namespace Rlg {

// The modifiers an action is chosen by: Shift, Ctrl, Alt and Meta, without the
// keypad flag.
Qt::KeyboardModifiers actionModifiers(Qt::KeyboardModifiers modifiers);

// True when key is main (from anywhere) or numpad coming from the keypad. A
// numpad of 0 means the action has no keypad twin.
bool isKey(int key, Qt::KeyboardModifiers modifiers, int main, int numpad = 0);

// The keypad's decimal point, which sends a period or a comma by layout.
bool isKeypadDecimal(int key, Qt::KeyboardModifiers modifiers);

} // namespace Rlg
