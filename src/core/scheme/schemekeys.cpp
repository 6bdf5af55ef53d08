/*
 * Stateless tests of a key code and its modifiers, in which the keypad flag tells a keypad key
 * from its twin elsewhere.
 */
#include "core/scheme/schemekeys.h"

namespace Rlg {

Qt::KeyboardModifiers actionModifiers(Qt::KeyboardModifiers modifiers)
{
    return modifiers
           & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool isKey(int key, Qt::KeyboardModifiers modifiers, int main, int numpad)
{
    // A main of 0 never matches, which leaves only the keypad key.
    if (main != 0 && key == main) {
        return true;
    }
    return numpad != 0 && key == numpad && modifiers.testFlag(Qt::KeypadModifier);
}

bool isKeypadDecimal(int key, Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::KeypadModifier)
           && (key == Qt::Key_Period || key == Qt::Key_Comma);
}

} // namespace Rlg
