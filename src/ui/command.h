#pragma once

// The commands of the main window, each one action bound to its toolbar
// button, its context-menu entry and its shortcut.

namespace Rlg {

enum class Command {
    New,
    Open,
    Save,
    SaveAs,
    Export,
    Print,
    Undo,
    Redo,
    Plus,
    Minus,
    Scheme,
    Help,
    About,
    Exit,
};

constexpr int CommandCount = int(Command::Exit) + 1;

} // namespace Rlg
